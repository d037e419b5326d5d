import { useCallback, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useToastContext } from '../notifications/ToastContext';
import { ClearListDialog } from './ClearListDialog';
import { dropAddedMessage } from './failureText';
import type { ImageItem } from './imageItem';
import { ImageList } from './ImageList';
import { LibraryHeader } from './LibraryHeader';
import { LibraryToolbar } from './LibraryToolbar';
import { builtInPageSettings } from './pageSettings';
import { PreviewPanel } from './PreviewPanel';
import { useLibraryIntake } from './useLibraryIntake';
import { useLibraryPage } from './useLibraryPage';
import { type PageEventHandlers, usePageSubscriptions } from './usePageSubscriptions';

/**
 * The events this page listens to while shown: the run's "batch-progress" and
 * the phone upload's "file-uploaded" handlers are registered here by those
 * features.
 */
const PAGE_EVENTS: PageEventHandlers = {};

function LoadingLayer() {
  return (
    <div className="absolute inset-0 z-10 flex flex-col items-center justify-center gap-2 bg-white/80">
      <div className="h-8 w-8 animate-spin rounded-full border-2 border-apple-blue border-t-transparent" />
      <span className="text-sm text-apple-secondary">Loading...</span>
    </div>
  );
}

export function LibraryPage() {
  const library = useLibraryPage();
  const { images, setImages, pagination, loading, loadPage, setPreviewImage } = library;
  const { selectFolder, selectFiles } = useLibraryIntake(library);
  const { showSuccess } = useToastContext();
  const navigate = useNavigate();
  const [clearOpen, setClearOpen] = useState(false);
  usePageSubscriptions(pagination.currentPage, PAGE_EVENTS);

  const onDropSuccess = useCallback(
    (count: number) => {
      showSuccess('Files added successfully', dropAddedMessage(count));
      void loadPage(1);
    },
    [showSuccess, loadPage],
  );
  const onSelectionChange = useCallback(
    (list: ImageItem[]) => setPreviewImage(list.find((item) => item.selected) ?? null),
    [setPreviewImage],
  );
  const confirmClear = async () => {
    if (await library.clearList()) setClearOpen(false);
  };

  return (
    <div className="flex min-h-0 flex-1" data-page="library">
      <aside className="flex w-60 min-w-60 flex-col border-r border-apple-border bg-white">
        <LibraryToolbar
          onSelectFolder={selectFolder}
          onSelectFiles={selectFiles}
          onClearList={() => setClearOpen(true)}
          listEmpty={images.length === 0}
        />
        <div className="relative min-h-0 flex-1">
          {loading ? (
            <LoadingLayer />
          ) : (
            <ImageList
              images={images}
              onImagesChange={setImages}
              onPreview={setPreviewImage}
              currentPage={pagination.currentPage}
              totalPages={pagination.totalPages}
              onPageChange={(page) => void loadPage(page)}
              onDropSuccess={onDropSuccess}
            />
          )}
        </div>
      </aside>
      <section className="flex min-w-0 flex-1 flex-col bg-apple-gray">
        <LibraryHeader
          totalItems={pagination.totalItems}
          presets={library.presets}
          chosenPresetId={library.chosenPresetId}
          onChoosePreset={(id) => void library.loadPreset(id)}
          onEditSettings={() => navigate(`/settings?id=${library.chosenPresetId}`)}
          startDisabled={loading || images.length === 0}
        />
        <div className="min-h-0 flex-1 p-4">
          <PreviewPanel
            selectedImages={images}
            previewImage={library.previewImage}
            settings={library.settings ?? builtInPageSettings}
            onSelectionChange={onSelectionChange}
          />
        </div>
      </section>
      <ClearListDialog
        open={clearOpen}
        onOpenChange={setClearOpen}
        onConfirm={() => void confirmClear()}
      />
    </div>
  );
}
