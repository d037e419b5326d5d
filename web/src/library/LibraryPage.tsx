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
import { ProgressDialog } from './processing/ProgressDialog';
import { useProcessingRun } from './processing/useProcessingRun';
import { useLibraryIntake } from './useLibraryIntake';
import { useLibraryPage } from './useLibraryPage';
import { MobileUploadDialog } from './upload/MobileUploadDialog';
import { FILE_UPLOADED } from './upload/uploadCommands';
import { useMobileUpload } from './upload/useMobileUpload';
import { useUploadIntake } from './upload/useUploadIntake';
import { usePageSubscriptions } from './usePageSubscriptions';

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
  const run = useProcessingRun({
    settings: library.settings,
    shownPage: pagination.currentPage,
    loadPage,
  });
  const upload = useMobileUpload();
  const onFileUploaded = useUploadIntake(loadPage);
  // The events this page listens to while shown, whether or not a dialog is open.
  usePageSubscriptions(pagination.currentPage, {
    'batch-progress': run.onBatchProgress,
    [FILE_UPLOADED]: onFileUploaded,
  });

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
          onMobileUpload={() => void upload.toggle()}
          mobileUploadActive={upload.serviceRunning}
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
          onStartProcessing={() => void run.handleStartProcessing()}
          startDisabled={run.isProcessing || loading || images.length === 0}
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
      <ProgressDialog {...run.progressDialog} />
      <MobileUploadDialog
        open={upload.dialogShown}
        starting={upload.serviceStarting}
        qrImage={upload.qrImage}
        onStop={() => void upload.stop()}
      />
    </div>
  );
}
