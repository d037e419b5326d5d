import { useCallback, useEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { useLanguage } from '../i18n/useLanguage';
import { useNewestRequest } from '../lib/useNewestRequest';
import { invoke } from '../native/bridge';
import { useToastContext } from '../notifications/ToastContext';
import type { SettingDetail, SettingOverview } from '../presets/storedPreset';
import { colorToStore } from './colorText';
import { generatedDescription } from './description';
import { failureMessage, saveFailureMessage } from './failureMessage';
import {
  detailFromPreset,
  NEW_PRESET,
  presetFromDetail,
  type PresetSettings,
} from './presetSettings';
import { newestFirst } from './presetOrder';

export type EditorMode = 'list' | 'new' | 'edit';

/** The preset id of the query "id" (leading digits); null for none or unreadable. */
export function queryPresetId(search: string): number | null | 'unreadable' {
  const text = new URLSearchParams(search).get('id');
  // An empty "id" counts as no query at all.
  if (text === null || text === '') return null;
  const id = parseInt(text, 10);
  return Number.isNaN(id) ? 'unreadable' : id;
}

async function loadOverview(): Promise<SettingOverview[]> {
  return newestFirst((await invoke<SettingOverview[] | null>('get_settings_overview')) ?? []);
}

async function loadPreset(id: number): Promise<PresetSettings | null> {
  const detail = await invoke<SettingDetail | null>('get_setting_detail', { settingId: id });
  return detail ? presetFromDetail(detail) : null;
}

/** The settings page's state and the steps it runs against the native store. */
export function useSettingsPage() {
  const { t } = useLanguage();
  const { showSuccess, showError } = useToastContext();
  const { search } = useLocation();
  const navigate = useNavigate();
  // The query of the moment a save ends, which may differ from the one it started with.
  const currentSearch = useRef(search);
  useEffect(() => {
    currentSearch.current = search;
  }, [search]);

  const [presets, setPresets] = useState<SettingOverview[]>([]);
  const [loading, setLoading] = useState(true);
  const [selected, setSelected] = useState<PresetSettings | null>(null);
  const [mode, setMode] = useState<EditorMode>('list');
  const [saving, setSaving] = useState(false);
  const [deleteTarget, setDeleteTarget] = useState<SettingOverview | null>(null);
  const [clearAllOpen, setClearAllOpen] = useState(false);

  const openInEditor = useCallback((preset: PresetSettings) => {
    setSelected(preset);
    setMode('edit');
  }, []);
  // The preset opened last wins: an answer for a row clicked earlier, or for
  // the preset the page opens by itself, does not replace a later choice.
  const choices = useNewestRequest();

  // Again whenever the query or the interface language changes; the preset
  // it opens replaces the selected one, unsaved edits included.
  useEffect(() => {
    const timers: number[] = [];
    const newest = choices.begin();
    const openLater = (id: number, failureText: string) => {
      // After the list has been drawn.
      timers.push(
        window.setTimeout(() => {
          loadPreset(id).then(
            (preset) => preset && newest() && openInEditor(preset),
            (error) => console.error(failureText, error),
          );
        }, 0),
      );
    };
    loadOverview().then(
      (list) => {
        setPresets(list);
        setLoading(false);
        const queried = queryPresetId(search);
        if (typeof queried === 'number') openLater(queried, 'Failed to load setting from URL:');
        else if (queried === null && list.length > 0)
          openLater(list[0].id, 'Failed to load first setting:');
      },
      (error) => {
        console.error('Failed to load settings:', error);
        showError(t('settingsPage.failedToLoad'), failureMessage(error, t));
        setLoading(false);
      },
    );
    return () => timers.forEach((timer) => window.clearTimeout(timer));
  }, [search, t, showError, openInEditor, choices]);

  // Stable, so the preset list is not drawn again for each key typed in the editor.
  const openRow = useCallback(
    async (row: SettingOverview) => {
      const newest = choices.begin();
      try {
        const preset = await loadPreset(row.id);
        if (!newest()) return;
        if (preset) openInEditor(preset);
        else showError(t('settingsPage.settingNotFound'));
      } catch (error) {
        console.error('Failed to load setting:', error);
        if (newest()) showError(t('settingsPage.failedToLoadSetting'), failureMessage(error, t));
      }
    },
    [t, showError, openInEditor, choices],
  );

  const startNew = useCallback(() => {
    choices.begin();
    setSelected({ ...NEW_PRESET });
    setMode('new');
  }, [choices]);

  const openClearAll = useCallback(() => setClearAllOpen(true), []);

  const deletePreset = async () => {
    const target = deleteTarget;
    if (!target) return;
    try {
      await invoke('delete_setting', { settingId: target.id });
      setPresets(await loadOverview());
      if (selected?.id === target.id) {
        setSelected(null);
        setMode('list');
      }
      setDeleteTarget(null);
      showSuccess(t('settingsPage.settingDeleted'));
    } catch (error) {
      console.error('Failed to delete setting:', error);
      showError(t('settingsPage.failedToDelete'), failureMessage(error, t));
    }
  };

  const clearAll = async () => {
    try {
      for (const row of presets) {
        await invoke('delete_setting', { settingId: row.id });
      }
      setPresets([]);
      setSelected(null);
      setMode('list');
      setClearAllOpen(false);
      showSuccess(t('settingsPage.allSettingsCleared'));
    } catch (error) {
      console.error('Failed to clear settings:', error);
      showError(t('settingsPage.failedToClear'), failureMessage(error, t));
    }
  };

  /** False when the save must stop: the folder is missing or cannot be checked. */
  const outputFolderUsable = async (folder: string): Promise<boolean> => {
    // A blank folder is not checked; a given one is checked exactly as typed.
    if (folder.trim() === '') return true;
    try {
      if (await invoke<boolean>('check_dir_exists', { path: folder })) return true;
      showError(
        t('settingsPage.outputFolderNotExist'),
        `The output folder "${folder}" does not exist.`,
      );
    } catch (error) {
      console.error('Failed to check output folder:', error);
      showError(t('settingsPage.failedToCheckFolder'), failureMessage(error, t));
    }
    return false;
  };

  const save = async () => {
    // The preset as Save found it; changes typed from here on are newer.
    const editing = selected;
    // Opening another preset while the save runs is a later choice.
    const stillChosen = choices.noneSince();
    if (!selected || selected.name.trim() === '') {
      showError(t('settingsPage.enterNameError'));
      return;
    }
    // The engine fails every image of a run on a colour it cannot read.
    const watermarkColor = colorToStore(selected.watermarkColor);
    if (watermarkColor === null) {
      showError(t('settingsPage.failedToSave'), t('settings.colorMustBeHex'));
      return;
    }
    if (!(await outputFolderUsable(selected.outputFolder))) return;
    const description = selected.description.trim();
    const prepared = {
      ...selected,
      watermarkColor,
      description: description || generatedDescription(selected, t),
    };
    const wasNew = mode === 'new';
    setSaving(true);
    try {
      const id = await invoke<number>('save_setting', { setting: detailFromPreset(prepared) });
      // The preset is stored from here on: keep its id, so that pressing Save
      // again updates it even when a step below fails. What was typed while
      // the save ran stays in the form; a preset opened meanwhile stays open.
      const saved = { ...prepared, id };
      if (stillChosen()) {
        setSelected((current) => (current === editing ? saved : current && { ...current, id }));
        setMode('edit');
      }
      setPresets(await loadOverview());
      if (wasNew) {
        const stored = await loadPreset(id);
        if (stored && stillChosen())
          setSelected((current) => (current === saved ? stored : current));
      }
      showSuccess(t(wasNew ? 'settingsPage.settingCreated' : 'settingsPage.settingUpdated'));
      if (new URLSearchParams(currentSearch.current).has('id')) navigate('/library');
    } catch (error) {
      console.error('Failed to save setting:', error);
      showError(t('settingsPage.failedToSave'), saveFailureMessage(error, t));
    } finally {
      setSaving(false);
    }
  };

  return {
    presets,
    loading,
    selected,
    setSelected,
    mode,
    saving,
    deleteTarget,
    setDeleteTarget,
    clearAllOpen,
    setClearAllOpen,
    openClearAll,
    openRow,
    startNew,
    deletePreset,
    clearAll,
    save,
  };
}
