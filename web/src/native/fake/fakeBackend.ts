import type { Args } from './args';
import { createFileItemStore } from './fileItems';
import { createLogStore } from './logs';
import { createPresetStore } from './presets';
import { type FakeSeed, readFakeSeed } from './seed';
import { createSystemCommands } from './system';

type Command = (cmd: string, args: Args) => unknown;

export type FakeBackend = {
  /** Answers one of the program's own commands, or throws its error text. */
  handle(cmd: string, args: Args): unknown;
};

/** An in-memory stand-in for the native commands the pages use. */
export function createFakeBackend(seed: FakeSeed = readFakeSeed()): FakeBackend {
  const presets = createPresetStore();
  const database = { ...createFileItemStore(), ...presets, ...createLogStore(seed.logs) };
  const commands: Record<string, Command> = { ...createSystemCommands() };
  for (const [name, command] of Object.entries(database)) {
    if (name === 'seed') continue;
    // Every database command makes sure the Default preset exists first.
    commands[name] = (cmd, args) => {
      presets.seed();
      return (command as Command)(cmd, args);
    };
  }
  return {
    handle(cmd, args) {
      const command = Object.hasOwn(commands, cmd) ? commands[cmd] : undefined;
      if (!command) throw `Command ${cmd} not found`;
      return command(cmd, args);
    },
  };
}
