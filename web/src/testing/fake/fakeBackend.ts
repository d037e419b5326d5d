import { newUuidV4 } from '../../lib/uuid';
import type { Args } from './args';
import { createBatchCommands } from './batch';
import type { FakeControl } from './fakeControl';
import { createFileItemStore } from './fileItems';
import { createFontCommands } from './fonts';
import { createImageFiles } from './imageFiles';
import { createLogStore } from './logs';
import { createPickerCommands } from './pickers';
import { createPresetStore } from './presets';
import { createSystemCommands } from './system';
import { createUploadServer } from './uploadServer';

type Command = (cmd: string, args: Args) => unknown;

export type FakeBackend = {
  /** Answers one of the program's own commands, or throws its error text. */
  handle(cmd: string, args: Args): unknown;
  /** Where the backend's events go; the fake shell connects itself here. */
  connect(deliver: (event: string, payload: unknown) => void): void;
  /** Scripts the fake from tests and benchmarks. */
  control: FakeControl;
  /** The names of the commands it answers. */
  commandNames: string[];
};

const SEED_FOLDER = '/seeded';

/** An in-memory stand-in for the native commands the pages use. */
export function createFakeBackend(): FakeBackend {
  const presets = createPresetStore();
  const fileItems = createFileItemStore();
  const { seedLogs, ...logCommands } = createLogStore();
  const database = { ...fileItems, ...presets, ...logCommands };
  const folders = new Set<string>();
  const imageFiles = createImageFiles(folders, (filepath) =>
    fileItems.get_or_generate_thumbnail_name('generate_thumbnail_file', { filepath }),
  );
  const pickers = createPickerCommands(folders);
  let deliver: (event: string, payload: unknown) => void = () => {};
  const batch = createBatchCommands((event, payload) => deliver(event, payload));
  const uploadServer = createUploadServer(
    (folder, photo) => imageFiles.addFolder(folder, [photo]),
    (event, payload) => deliver(event, payload),
  );
  const commands: Record<string, Command> = {
    ...createSystemCommands(),
    ...batch.commands,
    ...imageFiles.commands,
    ...pickers.commands,
    ...createFontCommands(),
    ...uploadServer.commands,
  };
  for (const [name, command] of Object.entries(database)) {
    if (name === 'seed') continue;
    // Every database command makes sure the Default preset exists first.
    commands[name] = (cmd, args) => {
      presets.seed();
      return (command as Command)(cmd, args);
    };
  }
  const failures = new Map<string, string>();
  const holds = new Map<string, { args: Args; waiting: Array<() => void> }>();
  const isHeld = (cmd: string, args: Args) => {
    const hold = holds.get(cmd);
    return !!hold && Object.entries(hold.args).every(([key, value]) => args[key] === value);
  };

  const run = (cmd: string, args: Args) => {
    const failure = failures.get(cmd);
    if (failure !== undefined) throw failure;
    const command = Object.hasOwn(commands, cmd) ? commands[cmd] : undefined;
    if (!command) throw `Command ${cmd} not found`;
    return command(cmd, args);
  };

  const control: FakeControl = {
    addFolder: imageFiles.addFolder,
    answerFolderPicker: pickers.control.answerFolderPicker,
    answerFilePicker: pickers.control.answerFilePicker,
    holdPickers: pickers.control.holdPickers,
    releasePickers: pickers.control.releasePickers,
    openPickers: pickers.control.openPickers,
    seedLogs,
    seedLibrary(count) {
      const names = Array.from(
        { length: count },
        (_, i) => `photo_${String(i + 1).padStart(5, '0')}.jpg`,
      );
      imageFiles.addFolder(
        SEED_FOLDER,
        names.map((name) => ({ name })),
      );
      const now = new Date().toISOString();
      const items = names.map((name) => ({
        filename: name,
        filepath: `${SEED_FOLDER}/${name}`,
        width: 4000,
        height: 3000,
        size: 2_400_000,
        format: 'jpeg',
        file_created_at: now,
        thumbnail_name: newUuidV4(),
        processing_status: 'pending',
      }));
      run('save_file_items', { items });
    },
    failCommand(cmd, error) {
      if (error === null) failures.delete(cmd);
      else failures.set(cmd, error);
    },
    holdCommand(cmd, args = {}) {
      holds.set(cmd, { args, waiting: holds.get(cmd)?.waiting ?? [] });
    },
    releaseCommand(cmd) {
      const waiting = holds.get(cmd)?.waiting ?? [];
      holds.delete(cmd);
      waiting.forEach((answer) => answer());
    },
    heldCalls: (cmd) => holds.get(cmd)?.waiting.length ?? 0,
    uploadFromPhone: uploadServer.receive,
    call: (cmd, args = {}) => run(cmd, args),
    calls: [],
    batch: batch.controls,
  };

  return {
    handle(cmd, args) {
      control.calls.push({ cmd, args });
      if (!isHeld(cmd, args)) return run(cmd, args);
      return new Promise((resolve, reject) => {
        holds.get(cmd)!.waiting.push(() => {
          try {
            resolve(run(cmd, args));
          } catch (error) {
            reject(error);
          }
        });
      });
    },
    connect(target) {
      deliver = target;
    },
    control,
    commandNames: Object.keys(commands),
  };
}
