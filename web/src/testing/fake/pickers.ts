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
};

const PICTURES = '/home/user/Pictures';

/** The pickers over `folders`, the fake file system's folders, which a chosen folder joins. */
export function createPickerCommands(folders: Set<string> = new Set()) {
  folders.add(PICTURES).add(`${PICTURES}/Vexlo`);
  let folderAnswer: string | null = `${PICTURES}/Vexlo`;
  let fileAnswer: string[] = [`${PICTURES}/logo.png`];

  const control: FakePickers = {
    addFolder: (path) => void folders.add(path),
    answerFolderPicker: (path) => {
      folderAnswer = path;
      if (path !== null) folders.add(path);
    },
    answerFilePicker: (paths) => {
      fileAnswer = [...paths];
    },
  };

  return {
    commands: {
      check_dir_exists: (cmd: string, args: Args) => folders.has(text(cmd, args, 'path')),
      open_folder_dialog: () => {
        if (folderAnswer === null) throw 'No folder selected';
        return folderAnswer;
      },
      open_file_dialog: () => [...fileAnswer],
    },
    control,
  };
}
