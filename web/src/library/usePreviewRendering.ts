import { useEffect, useRef, useState } from 'react';
import type { ImageItem } from './imageItem';
import { generatePreviewImage } from './libraryCommands';
import { type PageSettings, processingSettingsFromPage } from './pageSettings';

/** Quick changes (stepping through images, picking presets) coalesce into one rendering. */
export const PREVIEW_DELAY_MS = 500;
/** A loaded picture shows this long after it has loaded, then fades in. */
export const FADE_IN_DELAY_MS = 50;

/** A rendered picture's URL, or null when the native side could not render it. */
export type PreviewPictures = Record<string, string | null>;
export type Flags = Record<string, boolean>;

/**
 * Renders the shown images with the given settings, PREVIEW_DELAY_MS after
 * the last change of either. A change makes a running rendering stale: its
 * answers are dropped and it sends no further command.
 */
export function usePreviewRendering(shown: ImageItem[], shownKey: string, settings: PageSettings) {
  const [pictures, setPictures] = useState<PreviewPictures>({});
  const [busy, setBusy] = useState<Flags>({});
  const [fadedIn, setFadedIn] = useState<Flags>({});
  const latest = useRef({ shown, pictures });
  const fadeTimers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    latest.current = { shown, pictures };
  });

  const showAfterLoad = (path: string) => {
    const timer = setTimeout(() => {
      fadeTimers.current.delete(timer);
      setFadedIn((flags) => ({ ...flags, [path]: true }));
    }, FADE_IN_DELAY_MS);
    fadeTimers.current.add(timer);
  };

  useEffect(() => {
    let stale = false;

    const render = async () => {
      const items = latest.current.shown;
      if (items.length === 0) {
        setPictures({});
        setBusy({});
        setFadedIn({});
        return;
      }
      setFadedIn({});
      setBusy(Object.fromEntries(items.map((item) => [item.filepath, true])));
      const wire = processingSettingsFromPage(settings, 'preview');
      const noted: PreviewPictures = {};
      for (const item of items) {
        if (stale) return;
        try {
          noted[item.filepath] = await generatePreviewImage(item.filepath, wire);
        } catch (error) {
          console.error('Failed to generate preview for image:', item.filepath, error);
          noted[item.filepath] = null;
        }
        if (stale) return;
        setBusy((flags) => ({ ...flags, [item.filepath]: false }));
      }
      const before = latest.current.pictures;
      setPictures(noted);
      // The same URL again fires no load event: it counts as loaded now.
      for (const [path, url] of Object.entries(noted))
        if (url !== null && before[path] === url) showAfterLoad(path);
    };

    const timer = setTimeout(() => void render(), PREVIEW_DELAY_MS);
    return () => {
      clearTimeout(timer);
      stale = true;
    };
  }, [shownKey, settings]);

  useEffect(() => {
    const timers = fadeTimers.current;
    return () => timers.forEach(clearTimeout);
  }, []);

  return { pictures, busy, fadedIn, showAfterLoad };
}
