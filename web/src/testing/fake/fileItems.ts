import type { FileItemView } from '../../library/imageItem';
import { newUuidV4 } from '../../lib/uuid';
import { type Args, integer, list, nowRfc3339, optionalText, text } from './args';

export type { FileItemView };

const FILE_ITEM_FIELDS = [
  'filename',
  'filepath',
  'width',
  'height',
  'size',
  'format',
  'file_created_at',
  'thumbnail_name',
  'processing_status',
];

/** The library list, newest first, as the store answers it. */
export function createFileItemStore() {
  let items: FileItemView[] = [];
  let nextId = 1;
  const newestFirst = () => [...items].sort((a, b) => (b.id ?? 0) - (a.id ?? 0));

  return {
    get_all_file_items: () => newestFirst(),
    get_file_item_by_path: (cmd: string, args: Args) => {
      const path = text(cmd, args, 'filepath');
      return items.find((item) => item.filepath === path) ?? null;
    },
    get_file_items_paginated: (cmd: string, args: Args) => {
      const page = integer(cmd, args, 'page', 0);
      const perPage = integer(cmd, args, 'perPage', 0);
      const start = perPage * Math.max(page - 1, 0);
      return [newestFirst().slice(start, start + perPage), items.length];
    },
    save_file_items: (cmd: string, args: Args) => {
      const records = list<FileItemView>(cmd, args, 'items');
      records.forEach((record, index) => {
        const missing = FILE_ITEM_FIELDS.find((field) => !(field in record));
        if (missing)
          throw `invalid args \`items\` for command \`${cmd}\`: missing field \`${missing}\` at index ${index}`;
      });
      const now = nowRfc3339();
      for (const record of records) {
        const existing = items.find((item) => item.filepath === record.filepath);
        const { id: _id, created_at: _created, updated_at: _updated, ...fields } = record;
        if (existing) Object.assign(existing, fields, { updated_at: now });
        else items.push({ id: nextId++, ...fields, created_at: now, updated_at: now });
      }
      return null;
    },
    update_file_processing_status: (cmd: string, args: Args) => {
      const path = text(cmd, args, 'filepath');
      const status = text(cmd, args, 'status');
      const error = optionalText(cmd, args, 'error');
      const item = items.find((entry) => entry.filepath === path);
      if (item)
        Object.assign(item, {
          processing_status: status,
          processing_error: error,
          updated_at: nowRfc3339(),
        });
      return null;
    },
    delete_file_items: (cmd: string, args: Args) => {
      const paths = new Set(list<string>(cmd, args, 'filepaths'));
      items = items.filter((item) => !paths.has(item.filepath));
      return null;
    },
    clear_file_items: () => {
      items = [];
      return null;
    },
    get_or_generate_thumbnail_name: (cmd: string, args: Args) => {
      const path = text(cmd, args, 'filepath');
      const item = items.find((entry) => entry.filepath === path);
      if (item?.thumbnail_name) return item.thumbnail_name;
      const name = newUuidV4();
      if (item) Object.assign(item, { thumbnail_name: name, updated_at: nowRfc3339() });
      return name;
    },
  };
}
