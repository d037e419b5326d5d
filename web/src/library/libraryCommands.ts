/** The native commands of the library page, typed. */
import { invoke } from '../native/bridge';
import type { FileItemView, ImageFileInfo } from './imageItem';
import type { ProcessingSettings, SettingDetail, SettingOverview } from './pageSettings';

export const PER_PAGE = 20;
export const THUMBNAIL_SIZE = 64;

export const getSettingsOverview = () => invoke<SettingOverview[] | null>('get_settings_overview');

export const getSettingDetail = (settingId: number) =>
  invoke<SettingDetail | null>('get_setting_detail', { settingId });

export const getFileItemsPage = (page: number) =>
  invoke<[FileItemView[], number]>('get_file_items_paginated', { page, perPage: PER_PAGE });

export const getFileItemByPath = (filepath: string) =>
  invoke<FileItemView | null>('get_file_item_by_path', { filepath });

export const saveFileItems = (items: FileItemView[]) => invoke<null>('save_file_items', { items });

export const clearFileItems = () => invoke<null>('clear_file_items');

/** The `defaultPath` key is left out while no folder is remembered. */
const withDefaultPath = (folder: string | undefined) => (folder ? { defaultPath: folder } : {});

export const openFolderDialog = (lastFolder?: string) =>
  invoke<string>('open_folder_dialog', withDefaultPath(lastFolder));

export const openFileDialog = (lastFolder?: string) =>
  invoke<string[]>('open_file_dialog', withDefaultPath(lastFolder));

export const scanFolderFast = (folderPath: string) =>
  invoke<ImageFileInfo[]>('scan_folder_fast', { folderPath });

export const getImageFilesInFolder = (folderPath: string) =>
  invoke<ImageFileInfo[]>('get_image_files_in_folder', { folderPath });

export const getImageFileInfo = (filePath: string) =>
  invoke<ImageFileInfo>('get_image_file_info', { filePath });

export const getFileMetadata = (filePath: string) =>
  invoke<ImageFileInfo>('get_file_metadata', { filePath });

export const getOrGenerateThumbnailName = (filepath: string) =>
  invoke<string>('get_or_generate_thumbnail_name', { filepath });

export const generateThumbnailFile = (filePath: string) =>
  invoke<string>('generate_thumbnail_file', { filePath, size: THUMBNAIL_SIZE });

export const generatePreviewImage = (filePath: string, settings: ProcessingSettings) =>
  invoke<string>('generate_preview_image', { filePath, settings });
