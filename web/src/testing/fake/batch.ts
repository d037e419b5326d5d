import type { BatchProgress, ProcessResult } from '../../native/batchRecords';
import { type Args, list, record } from './args';
import { SETTING_KEYS } from './presets';

/** How the fake batch behaves; tests change it between runs. */
export type BatchScript = {
  /** Milliseconds each of an image's two steps takes. */
  stepMs: number;
  /** Input path → the error text that image fails with. */
  failures: Record<string, string>;
  /** The 1-based image whose "batch-progress" cannot be delivered, and the shell's cause. */
  emitFailure: { at: number; cause: string } | null;
  /** The 1-based image that waits before its event until released or cancelled. */
  holdBefore: number | null;
  /** The 1-based image that waits between its two steps until released or cancelled. */
  holdDuring: number | null;
};

export type BatchControls = {
  script(changes: Partial<BatchScript>): void;
  /** Lets a held image go on. */
  release(): void;
  /** True while an image waits for release() or a cancel. */
  isHeld(): boolean;
  cancelRequested(): boolean;
};

export type EmitEvent = (event: string, payload: unknown) => void;

const DEFAULT_SCRIPT: BatchScript = {
  stepMs: 20,
  failures: {},
  emitFailure: null,
  holdBefore: null,
  holdDuring: null,
};

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** The last component of a path, or empty text when it has none (".", ".."). */
function fileNameOf(path: string): string {
  const last = path.split(/[\\/]/).pop() ?? '';
  return last === '.' || last === '..' ? '' : last;
}

/**
 * The batch run and the cancel flag: one image after another, an event
 * before each, a cancel point between an image's two steps and a cancel
 * test before and after each image, as the native loop does.
 */
export function createBatchCommands(emit: EmitEvent) {
  let script: BatchScript = { ...DEFAULT_SCRIPT };
  let cancelRequested = false;
  let wake: (() => void) | null = null;

  const hold = () =>
    new Promise<void>((resolve) => {
      if (cancelRequested) return resolve();
      wake = () => {
        wake = null;
        resolve();
      };
    });

  const controls: BatchControls = {
    script(changes) {
      script = { ...script, ...changes };
    },
    release: () => wake?.(),
    isHeld: () => wake !== null,
    cancelRequested: () => cancelRequested,
  };

  const processOne = async (
    path: string,
    position: number,
    outputFolder: string,
  ): Promise<ProcessResult> => {
    const failed = (errorMessage: string) => ({
      success: false,
      originalPath: path,
      outputPath: '',
      errorMessage,
    });
    await sleep(script.stepMs);
    const failure = script.failures[path];
    if (failure !== undefined) return failed(failure);
    if (script.holdDuring === position) await hold();
    if (cancelRequested) return failed('Processing cancelled');
    await sleep(script.stepMs);
    return {
      success: true,
      originalPath: path,
      outputPath: `${outputFolder}/${fileNameOf(path)}`,
      errorMessage: null,
    };
  };

  const run = async (paths: string[], outputFolder: string): Promise<ProcessResult[]> => {
    const results: ProcessResult[] = [];
    for (const [index, path] of paths.entries()) {
      const position = index + 1;
      if (script.holdBefore === position) await hold();
      if (cancelRequested) break;
      if (script.emitFailure?.at === position)
        throw `Failed to emit progress: ${script.emitFailure.cause}`;
      const progress: BatchProgress = {
        current: position,
        total: paths.length,
        current_file: fileNameOf(path),
      };
      emit('batch-progress', progress);
      const result = await processOne(path, position, outputFolder);
      results.push(result);
      if (result.errorMessage?.includes('cancelled') || cancelRequested) break;
    }
    return results;
  };

  return {
    controls,
    commands: {
      cancel_processing: () => {
        cancelRequested = true;
        wake?.();
        return null;
      },
      reset_cancel_flag: () => {
        cancelRequested = false;
        return null;
      },
      process_images_batch: (cmd: string, args: Args) => {
        const paths = list<unknown>(cmd, args, 'inputPaths');
        const bad = paths.findIndex((path) => typeof path !== 'string');
        if (bad >= 0)
          throw `invalid args \`inputPaths\` for command \`${cmd}\`: invalid type at index ${bad}, expected a string`;
        const settings = record<Record<string, unknown>>(cmd, args, 'settings', [...SETTING_KEYS]);
        return run(paths as string[], String(settings.output_folder));
      },
    },
  };
}
