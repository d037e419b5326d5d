import { useCallback, useEffect, useRef, useState } from 'react';
import { useNewestRequest } from '../lib/useNewestRequest';
import { useToastContext } from '../notifications/ToastContext';
import { failureText } from './failureText';
import { type ImageItem, imageItemFromFileItem } from './imageItem';
import type { ImagesChange } from './imageListTypes';
import {
  clearFileItems,
  getFileItemsPage,
  getSettingDetail,
  getSettingsOverview,
  PER_PAGE,
} from './libraryCommands';
import {
  builtInPageSettings,
  type PageSettings,
  pageSettingsFromDetail,
  type SettingOverview,
} from './pageSettings';

export type LibraryPagination = {
  currentPage: number;
  totalPages: number;
  totalItems: number;
  perPage: number;
};

const FIRST_PAGINATION: LibraryPagination = {
  currentPage: 1,
  totalPages: 1,
  totalItems: 0,
  perPage: PER_PAGE,
};

/** The preset loaded at start: the one named exactly "default", else the most recently updated. */
export function startPreset(presets: SettingOverview[]): SettingOverview | undefined {
  return presets.find((preset) => preset.name === 'default') ?? presets[0];
}

/**
 * The library page's state: the shown page of the list, the presets and the
 * chosen one as PageSettings, and the preview image; with the operations that
 * the list, the run and the upload dialog call (loadPage above all).
 */
export function useLibraryPage() {
  const { showError, showSuccess } = useToastContext();
  const [images, setImages] = useState<ImageItem[]>([]);
  const [pagination, setPagination] = useState<LibraryPagination>(FIRST_PAGINATION);
  const [loading, setLoading] = useState(true);
  const [settings, setShownSettings] = useState<PageSettings | null>(null);
  // The settings last put in force, which may not have rendered yet: an
  // answer that arrives later (a picker's) builds on these.
  const settingsInForce = useRef<PageSettings | null>(null);
  const setSettings = useCallback((next: PageSettings | null) => {
    settingsInForce.current = next;
    setShownSettings(next);
  }, []);
  const currentSettings = useCallback(() => settingsInForce.current, []);
  const [presets, setPresets] = useState<SettingOverview[]>([]);
  const [chosenPresetId, setChosenPresetId] = useState<number | null>(null);
  const [previewImage, setPreviewImage] = useState<ImageItem | null>(null);

  // Answers may come back in any order: only the newest page asked for, and
  // the newest preset chosen, are shown.
  const pageRequests = useNewestRequest();
  const presetRequests = useNewestRequest();

  /** Shows page N of the list; reports its own failure, so callers go on. */
  const loadPage = useCallback(
    async (page: number) => {
      const newest = pageRequests.begin();
      try {
        const [records, total] = await getFileItemsPage(page);
        if (!newest()) return;
        setImages(records.map(imageItemFromFileItem));
        setPagination({
          currentPage: page,
          totalPages: Math.ceil(total / PER_PAGE),
          totalItems: total,
          perPage: PER_PAGE,
        });
      } catch (error) {
        if (newest()) showError('Failed to load file list', failureText(error));
      }
    },
    [showError, pageRequests],
  );

  const loadPreset = useCallback(
    async (settingId: number) => {
      const newest = presetRequests.begin();
      try {
        const detail = await getSettingDetail(settingId);
        if (!detail || !newest()) return;
        setSettings(pageSettingsFromDetail(detail));
        setChosenPresetId(settingId);
      } catch (error) {
        if (newest()) showError('Failed to load setting', failureText(error));
      }
    },
    [showError, setSettings, presetRequests],
  );

  useEffect(() => {
    const start = async () => {
      try {
        const overview = (await getSettingsOverview()) ?? [];
        setPresets(overview);
        const preset = startPreset(overview);
        if (preset) await loadPreset(preset.id);
        else setSettings(builtInPageSettings);
        await loadPage(1);
      } catch (error) {
        showError('Initialization failed', failureText(error));
      } finally {
        setLoading(false);
      }
    };
    void start();
    // Once per visit of the page.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // A preview image that left the shown list (another page, a reload, a clear)
  // ends the preview. Judged on the preview image of the moment, not the one
  // this render saw: a row of the new list clicked before this runs stays.
  useEffect(() => {
    setPreviewImage((current) =>
      current && !images.some((item) => item.filepath === current.filepath) ? null : current,
    );
  }, [images]);

  const clearList = useCallback(async (): Promise<boolean> => {
    try {
      await clearFileItems();
    } catch (error) {
      showError('Failed to clear list', error instanceof Error ? error.message : 'Unknown error');
      return false;
    }
    // A page asked for before the clear would bring the cleared entries back.
    pageRequests.begin();
    setImages([]);
    setPagination({ currentPage: 1, totalPages: 1, totalItems: 0, perPage: PER_PAGE });
    setPreviewImage(null);
    showSuccess('List cleared successfully');
    return true;
  }, [showError, showSuccess, pageRequests]);

  const changeImages: ImagesChange = setImages;

  return {
    images,
    setImages: changeImages,
    pagination,
    loading,
    /** The chosen preset as PageSettings; null until one is loaded. */
    settings,
    setSettings,
    /** The settings in force right now, also before they have rendered. */
    currentSettings,
    presets,
    chosenPresetId,
    loadPreset,
    previewImage,
    setPreviewImage,
    loadPage,
    /** Loads the page in view again (after an addition or a run). */
    reloadCurrentPage: () => loadPage(pagination.currentPage),
    clearList,
  };
}

export type LibraryPageState = ReturnType<typeof useLibraryPage>;
