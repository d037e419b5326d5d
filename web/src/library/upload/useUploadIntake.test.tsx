import { act, render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ToastProvider } from '../../notifications/ToastProvider';
import { callsOf, resetMockNative } from '../../testing/mockBridge';
import { useUploadIntake } from './useUploadIntake';

vi.mock('../../native/bridge', () => import('../../testing/mockBridge'));

const PATH = '/app/uploads/5b0c1e9a-8f0e-4a8e-9a4c-2d7c1c3f0e11.jpg';

function Intake({
  loadPage,
  payload,
}: {
  loadPage: (page: number) => Promise<void>;
  payload: unknown;
}) {
  const onFileUploaded = useUploadIntake(loadPage);
  return <button onClick={() => onFileUploaded(payload)}>announce</button>;
}

describe('the page intake of an uploaded photo', () => {
  it('saves one pending entry without thumbnail name or id, stamped with the page clock, then loads page 1', async () => {
    resetMockNative((cmd, args) =>
      cmd === 'get_image_file_info'
        ? {
            filename: 'IMG_7.jpg',
            filepath: args.filePath,
            width: 4032,
            height: 3024,
            size: 2_500_000,
            format: 'jpeg',
          }
        : null,
    );
    const loadPage = vi.fn(async () => {});
    const view = render(
      <ToastProvider>
        <Intake
          loadPage={loadPage}
          payload={{ file_id: 'x', file_path: PATH, filename: 'phone.jpg' }}
        />
      </ToastProvider>,
    );
    const before = Date.now();
    await act(async () => view.getByText('announce').click());

    expect(callsOf('get_image_file_info')).toEqual([
      { cmd: 'get_image_file_info', args: { filePath: PATH } },
    ]);
    const [save] = callsOf('save_file_items');
    const items = save.args.items as Array<Record<string, unknown>>;
    expect(items).toHaveLength(1);
    expect(items[0]).toEqual({
      filename: 'IMG_7.jpg',
      filepath: PATH,
      width: 4032,
      height: 3024,
      size: 2_500_000,
      format: 'jpeg',
      file_created_at: items[0].created_at,
      thumbnail_name: '',
      processing_status: 'pending',
      created_at: items[0].updated_at,
      updated_at: expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/),
    });
    expect(Date.parse(items[0].updated_at as string)).toBeGreaterThanOrEqual(before - 1);
    expect(loadPage).toHaveBeenCalledWith(1);
    expect(view.getByRole('status')).toHaveTextContent('Added IMG_7.jpg to library');
  });
});
