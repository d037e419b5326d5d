import type { BatchControls } from './batch';
import type { FakeFile } from './imageFiles';
import type { LogSeed } from './logs';
import type { FakePickers } from './pickers';

export type FakeCall = { cmd: string; args: Record<string, unknown> };

/** How tests and benchmarks script the in-page fake of the native side. */
export type FakeControl = {
  /** Creates a folder holding image files (4000 × 3000, 2.4 MB unless given). */
  addFolder(folder: string, files: FakeFile[]): void;
  /** The folder the folder picker chooses from now on; null: the user cancels. */
  answerFolderPicker(folder: string | null): void;
  /** The files the file picker chooses from now on; empty: the user cancels. */
  answerFilePicker(paths: string[]): void;
  /** Adds `count` complete entries (details and thumbnail names) to the library, files included. */
  seedLibrary(count: number): void;
  /**
   * A phone sends one photo to the upload server: stored in the uploads folder
   * and announced. The stored path, or null when no server was started.
   */
  uploadFromPhone(photo: FakeFile): string | null;
  /** Stores processing logs and their items as given, and the logs whose delete fails. */
  seedLogs(seed: LogSeed): void;
  /** Makes every call of `cmd` fail with `error`; null ends that. */
  failCommand(cmd: string, error: string | null): void;
  /**
   * Calls of `cmd` made from now on (only those whose arguments hold every
   * value of `args`, when given) wait unanswered until releaseCommand(cmd).
   */
  holdCommand(cmd: string, args?: Record<string, unknown>): void;
  /** Answers the waiting calls of `cmd`, as they would be answered now, and holds no more. */
  releaseCommand(cmd: string): void;
  /** How many calls of `cmd` wait for releaseCommand(cmd). */
  heldCalls(cmd: string): number;
  /** Runs a command directly, as the page would, and returns its answer or throws its error text. */
  call(cmd: string, args?: Record<string, unknown>): unknown;
  /** Every command the page sent, in order. */
  calls: FakeCall[];
  /** Timing, failures and holds of process_images_batch, and the cancel flag. */
  batch: BatchControls;
} & Pick<FakePickers, 'holdPickers' | 'releasePickers' | 'openPickers'>;
