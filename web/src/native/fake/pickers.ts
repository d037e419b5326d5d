/**
 * The file and folder pickers. A browser has no native picker, so each answers
 * what a test set last: by default the user cancels (no folder, no files).
 */
export function createPickers() {
  let folderAnswer: string | null = null;
  let fileAnswer: string[] = [];
  const commands = {
    open_folder_dialog: () => {
      if (folderAnswer === null) throw 'No folder selected';
      return folderAnswer;
    },
    open_file_dialog: () => [...fileAnswer],
  };
  return {
    commands,
    /** The folder the next folder pickers choose; null cancels them. */
    answerFolderPicker: (folder: string | null) => {
      folderAnswer = folder;
    },
    /** The files the next file pickers choose; empty cancels them. */
    answerFilePicker: (paths: string[]) => {
      fileAnswer = [...paths];
    },
  };
}
