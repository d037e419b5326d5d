import { Plus } from 'lucide-react';
import { Pagination } from '../components/ui/Pagination';
import { useLanguage } from '../i18n/useLanguage';
import type { ImageItem } from './imageItem';
import type { ImagesChange } from './imageListTypes';
import { ImageRow } from './ImageRow';
import { DragOverlay, DropOverlay } from './ListOverlays';
import { useDropIntake } from './useDropIntake';
import { useThumbnailLoader } from './useThumbnailLoader';

export type ImageListProps = {
  images: ImageItem[];
  onImagesChange: ImagesChange;
  onPreview: (item: ImageItem) => void;
  currentPage?: number;
  totalPages?: number;
  onPageChange?: (page: number) => void;
  onDropSuccess: (count: number) => void;
};

function EmptyList() {
  const { t } = useLanguage();
  return (
    <div className="flex h-full flex-col items-center justify-center gap-1 p-4 text-center text-sm text-gray-500">
      <Plus className="mb-2 h-12 w-12 opacity-50" />
      <span>{t('common.pleaseSelectImages')}</span>
      <span>{t('common.orFoldersFirst')}</span>
      <span>{t('common.orDragDrop')}</span>
    </div>
  );
}

export function ImageList({
  images,
  onImagesChange,
  onPreview,
  currentPage,
  totalPages,
  onPageChange,
  onDropSuccess,
}: ImageListProps) {
  const thumbnails = useThumbnailLoader(images, onImagesChange);
  const { dragging, dropping } = useDropIntake(images, onImagesChange, onDropSuccess);
  const paged =
    currentPage !== undefined &&
    totalPages !== undefined &&
    onPageChange !== undefined &&
    totalPages > 1;

  return (
    <div className="relative h-full" data-testid="image-list">
      <div className="custom-scrollbar h-full overflow-y-auto">
        {images.length === 0 ? (
          <EmptyList />
        ) : (
          <>
            {images.map((item) => (
              <ImageRow
                key={item.filepath}
                item={item}
                thumbnail={thumbnails[item.filepath]}
                onPreview={onPreview}
              />
            ))}
            {paged ? (
              <div className="mt-2 p-3">
                <Pagination
                  currentPage={currentPage}
                  totalPages={totalPages}
                  onPageChange={onPageChange}
                />
              </div>
            ) : null}
          </>
        )}
      </div>
      {dragging ? <DragOverlay /> : null}
      {dropping ? <DropOverlay /> : null}
    </div>
  );
}
