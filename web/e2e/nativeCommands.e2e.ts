import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { createFakeBackend } from '../src/testing/fake/fakeBackend';
import { expect, test } from './fixtures';

const vexloCmd =
  process.env.VEXLO_CMD ?? resolve(import.meta.dirname, '..', '..', 'build', 'bin', 'vexlo-cmd');

// The program's commands that no page calls, so the stand-in needs none of them.
const LEFT_TO_THE_PROGRAM = [
  'generate_thumbnail_base64',
  'get_processing_settings',
  'get_uploaded_files',
  'open_url_in_browser',
  'process_image',
  'read_file_as_base64',
  'save_processing_settings',
];

test('the stand-in native side answers only commands the program has', () => {
  expect(existsSync(vexloCmd), `${vexloCmd} exists (scripts/build builds it)`).toBe(true);
  const native = execFileSync(vexloCmd, ['--list-commands'], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean);
  expect(native, 'the program lists its commands').toContain('get_platform_info');
  const fake = createFakeBackend().commandNames;
  expect(
    fake.filter((name) => !native.includes(name)),
    'commands only the stand-in has',
  ).toEqual([]);
  expect(
    native.filter((name) => !fake.includes(name)).sort(),
    'commands the stand-in leaves out',
  ).toEqual(LEFT_TO_THE_PROGRAM);
});
