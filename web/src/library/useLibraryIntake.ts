import { useToastContext } from '../notifications/ToastContext';
import { failureText, folderScanFailureText } from './failureText';
import { fileNameOfPath, folderOfPath, formatFromPath } from './filePaths';
import { fileItemFromImageItem, type ImageItem, newImageItem, nowText } from './imageItem';
import { openFileDialog, openFolderDialog, saveFileItems, scanFolderFast } from './libraryCommands';
import type { LibraryPageState } from './useLibraryPage';
import { rememberInputFolder } from './rememberInputFolder';

/** Saves new entries in one call; every record carries the same store times. */
function saveNewItems(items: ImageItem[]) {
  const now = nowText();
  return saveFileItems(items.map((item) => fileItemFromImageItem(item, now, now)));
}

/** Select Folder and Select Files: pick, remember the folder, save the entries, reload the page in view. */
export function useLibraryIntake({
  settings,
  setSettings,
  currentSettings,
  pagination,
  loadPage,
}: LibraryPageState) {
  const { showError, showSuccess, showWarning } = useToastContext();
  const pageInView = pagination.currentPage;

  // A preset may be chosen while a picker is open: the folder joins the
  // settings in force when the answer comes, not those the picker opened with.
  const rememberFolder = (folder: string) => {
    const current = currentSettings();
    if (current) setSettings(rememberInputFolder(current, folder));
  };

  const selectFolder = async () => {
    let folder: string;
    try {
      folder = await openFolderDialog(settings?.lastInputFolder);
    } catch (error) {
      showError('Failed to select folder', failureText(error));
      return;
    }
    try {
      rememberFolder(folder);
      const found = await scanFolderFast(folder);
      if (found.length === 0) {
        showWarning(
          'No image files found',
          'The selected folder does not contain any supported image files',
        );
        return;
      }
      const addedAt = nowText();
      await saveNewItems(found.map((info) => newImageItem(info, addedAt)));
      await loadPage(pageInView);
      showSuccess('Folder selected successfully', `Found ${found.length} images`);
    } catch (error) {
      showError('Failed to scan folder', folderScanFailureText(error));
    }
  };

  const selectFiles = async () => {
    try {
      const paths = await openFileDialog(settings?.lastInputFolder);
      if (paths.length === 0) return;
      rememberFolder(folderOfPath(paths[0]));
      const addedAt = nowText();
      const items = paths.map((path) =>
        newImageItem(
          {
            filename: fileNameOfPath(path),
            filepath: path,
            width: 0,
            height: 0,
            size: 0,
            format: formatFromPath(path),
          },
          addedAt,
        ),
      );
      await saveNewItems(items);
      await loadPage(pageInView);
      showSuccess('Files selected successfully', `Selected ${paths.length} files`);
    } catch (error) {
      showError('Failed to select files', failureText(error));
    }
  };

  return { selectFolder, selectFiles };
}
