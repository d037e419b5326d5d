import { FileImage, FolderOpen, Smartphone, Trash2 } from 'lucide-react';
import { ToolButton } from '../components/ui/ToolButton';

export type LibraryToolbarProps = {
  onSelectFolder: () => void;
  onSelectFiles: () => void;
  /** Starts the phone upload, or stops it while it runs. */
  onMobileUpload: () => void;
  /** The upload service runs: the button is filled blue. */
  mobileUploadActive?: boolean;
  onClearList: () => void;
  listEmpty: boolean;
};

export function LibraryToolbar({
  onSelectFolder,
  onSelectFiles,
  onMobileUpload,
  mobileUploadActive = false,
  onClearList,
  listEmpty,
}: LibraryToolbarProps) {
  return (
    <div className="flex h-[60px] shrink-0 items-center justify-between border-b border-apple-border px-4 py-3">
      <div className="flex items-center gap-2">
        <ToolButton title="Select Folder" onClick={onSelectFolder}>
          <FolderOpen className="h-4 w-4" />
        </ToolButton>
        <ToolButton title="Select Files" onClick={onSelectFiles}>
          <FileImage className="h-4 w-4" />
        </ToolButton>
        <ToolButton
          title="Mobile Upload"
          onClick={onMobileUpload}
          className={
            mobileUploadActive
              ? 'border-apple-blue bg-apple-blue text-white hover:bg-blue-600'
              : undefined
          }
        >
          <Smartphone className="h-4 w-4" />
        </ToolButton>
      </div>
      <ToolButton title="Clear List" onClick={onClearList} disabled={listEmpty}>
        <Trash2 className="h-4 w-4" />
      </ToolButton>
    </div>
  );
}
