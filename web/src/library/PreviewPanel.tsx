import { ChevronLeft, ChevronRight, Image as PictureIcon, ImageOff } from 'lucide-react';
import { type MouseEvent, type ReactNode, useState } from 'react';
import { useLanguage } from '../i18n/useLanguage';
import type { ImageItem } from './imageItem';
import type { PageSettings } from './pageSettings';
import { PreviewInfo } from './PreviewInfo';
import { steppedIndex } from './previewFigures';
import { useProcessedFigures } from './useProcessedFigures';
import { usePreviewRendering } from './usePreviewRendering';

/** Distance from an edge within which the pointer wakes that edge's arrow. */
const ZONE_REACH = 100;

export type PreviewPanelProps = {
  selectedImages: ImageItem[];
  previewImage: ImageItem | null;
  settings: PageSettings;
  onSelectionChange?: (images: ImageItem[]) => void;
};

function EmptyPreview() {
  const { t } = useLanguage();
  return (
    <div
      className="flex h-full flex-col items-center justify-center gap-2 text-center"
      data-testid="preview-empty"
    >
      <div className="flex h-16 w-16 items-center justify-center rounded-full bg-gray-100">
        <PictureIcon className="h-8 w-8 text-gray-400" strokeWidth={2} />
      </div>
      <p className="text-sm text-gray-500">{t('common.pleaseSelectImages')}</p>
      <p className="text-xs text-gray-400">{t('common.pleaseSelectImagesToPreview')}</p>
    </div>
  );
}

function Centred({ children }: { children: ReactNode }) {
  return (
    <div className="absolute inset-0 flex flex-col items-center justify-center gap-2">
      {children}
    </div>
  );
}

export function PreviewPanel({
  selectedImages,
  previewImage,
  settings,
  onSelectionChange,
}: PreviewPanelProps) {
  const { t } = useLanguage();
  const shown = previewImage ? [previewImage] : selectedImages.filter((item) => item.selected);
  const shownPaths = shown.map((item) => item.filepath);
  const { pictures, busy, fadedIn, showAfterLoad } = usePreviewRendering(
    shown,
    shownPaths.join('|'),
    settings,
  );
  const figures = useProcessedFigures(pictures, shownPaths);
  const [zone, setZone] = useState<'left' | 'right' | null>(null);

  if (shown.length === 0) return <EmptyPreview />;

  const navigable = selectedImages.length > 1;
  const trackPointer = (event: MouseEvent<HTMLDivElement>) => {
    if (!navigable) return;
    const box = event.currentTarget.getBoundingClientRect();
    const x = event.clientX - box.left;
    setZone(x <= ZONE_REACH ? 'left' : x >= box.width - ZONE_REACH ? 'right' : null);
  };
  const step = (direction: 'previous' | 'next') => {
    if (!onSelectionChange || selectedImages.length === 0) return;
    const target = steppedIndex(
      selectedImages.map((item) => item.filepath),
      shown[0].filepath,
      direction,
    );
    if (target === null) return;
    onSelectionChange(
      selectedImages.map((item, index) => ({ ...item, selected: index === target })),
    );
  };

  return (
    <div
      data-testid="preview-panel"
      className="relative flex h-full w-full items-center justify-center p-4"
      onMouseMove={trackPointer}
      onMouseLeave={() => setZone(null)}
    >
      {shown.map((item) => {
        const path = item.filepath;
        const url = pictures[path];
        return (
          <div key={path} className="absolute inset-4 flex items-center justify-center">
            {url ? (
              <img
                data-testid="preview-picture"
                src={url}
                alt={item.filename}
                onLoad={() => showAfterLoad(path)}
                className="max-h-full max-w-full rounded-lg bg-white object-contain shadow-lg transition-opacity duration-500"
                style={{ opacity: fadedIn[path] ? 1 : 0 }}
              />
            ) : null}
            {url === null && !busy[path] ? (
              <Centred>
                <ImageOff data-testid="preview-failed" className="h-12 w-12 text-gray-400" />
              </Centred>
            ) : null}
            {busy[path] ? (
              <Centred>
                <div className="h-12 w-12 animate-spin rounded-full border-2 border-blue-500 border-t-transparent" />
                <span className="text-sm text-apple-secondary">{`${t('common.processing')}...`}</span>
              </Centred>
            ) : null}
            {url === undefined && !busy[path] ? (
              <Centred>
                <PictureIcon className="h-12 w-12 text-gray-400" />
                <span className="text-sm text-apple-secondary">{`${t('common.loadingPreview')}...`}</span>
              </Centred>
            ) : null}
          </div>
        );
      })}
      <PreviewInfo shown={shown} figures={figures} failed={(path) => pictures[path] === null} />
      {navigable ? (
        <>
          <NavigationZone side="left" active={zone === 'left'} onStep={() => step('previous')} />
          <NavigationZone side="right" active={zone === 'right'} onStep={() => step('next')} />
        </>
      ) : null}
    </div>
  );
}

function NavigationZone({
  side,
  active,
  onStep,
}: {
  side: 'left' | 'right';
  active: boolean;
  onStep: () => void;
}) {
  const Chevron = side === 'left' ? ChevronLeft : ChevronRight;
  return (
    <div
      data-testid={`preview-zone-${side}`}
      data-active={String(active)}
      onClick={(event) => {
        event.stopPropagation();
        if (active) onStep();
      }}
      className={`absolute inset-y-0 z-10 flex w-20 items-center justify-center transition-opacity duration-300 ${
        side === 'left' ? 'left-0' : 'right-0'
      } ${active ? 'cursor-pointer opacity-100' : 'opacity-0'}`}
    >
      <div className="flex h-10 w-10 items-center justify-center rounded-full bg-black/70 shadow-lg">
        <Chevron className="h-6 w-6 text-white" />
      </div>
    </div>
  );
}
