import { useEffect, useState } from 'react';
import { sizeFromDataUrl } from './previewFigures';
import type { PreviewPictures } from './usePreviewRendering';

export type ProcessedFigures = { width: number; height: number; size: number };

/**
 * Measures each shown rendered picture off-screen: its natural size, and its
 * byte size from the URL. Figures stay until the next picture of the same
 * image has been measured.
 */
export function useProcessedFigures(pictures: PreviewPictures, shownPaths: string[]) {
  const [figures, setFigures] = useState<Record<string, ProcessedFigures>>({});
  const shownKey = JSON.stringify(shownPaths);

  useEffect(() => {
    const shown = new Set(JSON.parse(shownKey) as string[]);
    let current = true;
    setFigures((map) => {
      const kept = Object.entries(map).filter(([path]) => shown.has(path));
      return kept.length === Object.keys(map).length ? map : Object.fromEntries(kept);
    });
    for (const [path, url] of Object.entries(pictures)) {
      if (url === null || !shown.has(path)) continue;
      const image = new Image();
      image.onload = () => {
        if (!current) return;
        const measured = {
          width: image.naturalWidth,
          height: image.naturalHeight,
          size: sizeFromDataUrl(url),
        };
        setFigures((map) => ({ ...map, [path]: measured }));
      };
      image.onerror = () => console.error('Failed to load image for size calculation');
      image.src = url;
    }
    return () => {
      current = false;
    };
  }, [pictures, shownKey]);

  return figures;
}
