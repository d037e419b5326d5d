import type { Args } from './args';
import { type BatchControls, createBatchCommands } from './batch';
import { createFileItemStore } from './fileItems';
import { createLogStore } from './logs';
import { createPresetStore } from './presets';
import { createSystemCommands } from './system';

type Command = (cmd: string, args: Args) => unknown;

export type FakeCall = { cmd: string; args: Args };

/** What tests may steer and read of the fake. */
export type FakeControls = {
  /** Runs one command as the page would, without the bridge. */
  handle(cmd: string, args?: Args): unknown;
  /** Every program command handled so far, in order. */
  calls: FakeCall[];
  /** Folders that exist for check_dir_exists. */
  folders: Set<string>;
  /** From now on `cmd` rejects with `error`; null lets it answer again. */
  fail(cmd: string, error: string | null): void;
  batch: BatchControls;
};

export type FakeBackend = {
  /** Answers one of the program's own commands (a value or a promise), or throws its error text. */
  handle(cmd: string, args: Args): unknown;
  /** Where the backend's events go; the fake shell connects itself here. */
  connect(deliver: (event: string, payload: unknown) => void): void;
  controls: FakeControls;
};

/** An in-memory stand-in for the native commands the pages use. */
export function createFakeBackend(): FakeBackend {
  let deliver: (event: string, payload: unknown) => void = () => {};
  const folders = new Set(['./output']);
  const failures = new Map<string, string>();
  const calls: FakeCall[] = [];
  const batch = createBatchCommands((event, payload) => deliver(event, payload));
  const presets = createPresetStore();
  const database = { ...createFileItemStore(), ...presets, ...createLogStore() };
  const commands: Record<string, Command> = { ...createSystemCommands(folders), ...batch.commands };
  for (const [name, command] of Object.entries(database)) {
    if (name === 'seed') continue;
    // Every database command makes sure the Default preset exists first.
    commands[name] = (cmd, args) => {
      presets.seed();
      return (command as Command)(cmd, args);
    };
  }
  const handle = (cmd: string, args: Args) => {
    const command = Object.hasOwn(commands, cmd) ? commands[cmd] : undefined;
    if (!command) throw `Command ${cmd} not found`;
    calls.push({ cmd, args });
    const failure = failures.get(cmd);
    if (failure !== undefined) throw failure;
    return command(cmd, args);
  };
  return {
    handle,
    connect(target) {
      deliver = target;
    },
    controls: {
      handle: (cmd, args = {}) => handle(cmd, args),
      calls,
      folders,
      fail(cmd, error) {
        if (error === null) failures.delete(cmd);
        else failures.set(cmd, error);
      },
      batch: batch.controls,
    },
  };
}
