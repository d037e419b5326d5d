/** One library entry as the page holds it, and its conversions to and from the store's record. */

export type ProcessingStatus = 'pending' | 'processing' | 'completed' | 'error';

/** What an image command reports about one file. */
export type ImageFileInfo = {
  filename: string;
  filepath: string;
  width: number;
  height: number;
  /** Bytes. */
  size: number;
  /** Lower-case format name or file extension. */
  format: string;
};

export type ImageItem = ImageFileInfo & {
  /** Absent for entries not yet reloaded from the store. */
  id?: number;
  fileCreatedAt: string;
  /** Empty while none is assigned. */
  thumbnailName: string;
  processingStatus: ProcessingStatus | string;
  processingError?: string | null;
  createdAt?: string;
  updatedAt?: string;
  /** Set only by the preview panel's navigation. */
  selected?: boolean;
};

/** The store's record of one entry (snake_case keys). */
export type FileItemView = ImageFileInfo & {
  id?: number;
  file_created_at: string;
  thumbnail_name: string;
  processing_status: string;
  processing_error?: string | null;
  created_at?: string;
  updated_at?: string;
};

/** A store record, also tolerating records that carry the page's own camelCase keys. */
type LooseFileItem = FileItemView &
  Partial<
    Pick<
      ImageItem,
      | 'fileCreatedAt'
      | 'thumbnailName'
      | 'processingStatus'
      | 'processingError'
      | 'createdAt'
      | 'updatedAt'
    >
  >;

export function imageItemFromFileItem(record: LooseFileItem): ImageItem {
  return {
    id: record.id,
    filename: record.filename,
    filepath: record.filepath,
    width: record.width,
    height: record.height,
    size: record.size,
    format: record.format,
    fileCreatedAt: record.file_created_at || record.fileCreatedAt || '',
    thumbnailName: record.thumbnail_name || record.thumbnailName || '',
    processingStatus: record.processing_status || record.processingStatus || 'pending',
    processingError: record.processing_error ?? record.processingError,
    createdAt: record.created_at ?? record.createdAt,
    updatedAt: record.updated_at ?? record.updatedAt,
  };
}

/** The record that save_file_items takes. No id: the store finds the entry by its path. */
export function fileItemFromImageItem(
  item: ImageItem,
  createdAt: string,
  updatedAt: string,
): FileItemView {
  const record: FileItemView = {
    filename: item.filename,
    filepath: item.filepath,
    width: item.width,
    height: item.height,
    size: item.size,
    format: item.format,
    file_created_at: item.fileCreatedAt,
    thumbnail_name: item.thumbnailName,
    processing_status: item.processingStatus,
    created_at: createdAt,
    updated_at: updatedAt,
  };
  if (item.processingError !== undefined) record.processing_error = item.processingError;
  return record;
}

/** The page clock's current time: ISO 8601 in UTC with milliseconds and "Z". */
export function nowText(): string {
  return new Date().toISOString();
}

/** A new pending entry for a file that the page has not read yet (or read as `info`). */
export function newImageItem(info: ImageFileInfo, addedAt: string, thumbnailName = ''): ImageItem {
  return {
    filename: info.filename,
    filepath: info.filepath,
    width: info.width,
    height: info.height,
    size: info.size,
    format: info.format,
    fileCreatedAt: addedAt,
    thumbnailName,
    processingStatus: 'pending',
  };
}
