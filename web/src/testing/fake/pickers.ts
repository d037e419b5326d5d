import { type Args, text } from './args';

/**
 * Folders the fake file system holds, and the answers its pickers give. A
 * browser test scripts them through `window.__vexloFake`.
 */
export type FakePickers = {
  /** Makes a folder exist for `check_dir_exists`. */
  addFolder(path: string): void;
  /** What the folder picker answers from now on; null closes it without a choice. */
  answerFolderPicker(path: string | null): void;
  /** What the file picker answers from now on; an empty list is a cancel. */
  answerFilePicker(paths: string[]): void;
  /**
   * Pickers opened from now on stay open, as a person who has not chosen
   * yet keeps them, until `releasePickers`.
   */
  holdPickers(): void;
  /** Closes the held pickers with the answers set by then; later pickers answer at once. */
  releasePickers(): void;
  /** How many pickers are open and waiting for their answer. */
  openPickers(): number;
};

const PICTURES = '/home/user/Pictures';

/** The pickers over `folders`, the fake file system's folders, which a chosen folder joins. */
export function createPickerCommands(folders: Set<string> = new Set()) {
  folders.add(PICTURES).add(`${PICTURES}/Vexlo`);
  let folderAnswer: string | null = `${PICTURES}/Vexlo`;
  let fileAnswer: string[] = [`${PICTURES}/logo.png`];
  let held: Array<() => void> | null = null;

  /** The picker's answer, read when the picker closes. */
  const whenClosed = <T>(answer: () => T): T | Promise<T> => {
    if (held === null) return answer();
    const waiting = held;
    return new Promise<void>((resolve) => waiting.push(resolve)).then(answer);
  };

  const control: FakePickers = {
    addFolder: (path) => void folders.add(path),
    answerFolderPicker: (path) => {
      folderAnswer = path;
      if (path !== null) folders.add(path);
    },
    answerFilePicker: (paths) => {
      fileAnswer = [...paths];
    },
    holdPickers: () => {
      held ??= [];
    },
    releasePickers: () => {
      const waiting = held ?? [];
      held = null;
      waiting.forEach((close) => close());
    },
    openPickers: () => held?.length ?? 0,
  };

  return {
    commands: {
      check_dir_exists: (cmd: string, args: Args) => folders.has(text(cmd, args, 'path')),
      open_folder_dialog: () =>
        whenClosed(() => {
          if (folderAnswer === null) throw 'No folder selected';
          return folderAnswer;
        }),
      open_file_dialog: () => whenClosed(() => [...fileAnswer]),
    },
    control,
  };
}
