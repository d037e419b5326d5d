import { ConfirmDialog } from '../components/ui/ConfirmDialog';

type ClearListDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onConfirm: () => void;
};

/**
 * The library's own question: fixed English texts, and a Confirm button that
 * rests light red rather than turning so only under the pointer.
 */
export function ClearListDialog({ open, onOpenChange, onConfirm }: ClearListDialogProps) {
  return (
    <ConfirmDialog
      open={open}
      title="Clear File List"
      description="Are you sure you want to remove all files from the list? This action cannot be undone."
      cancelLabel="Cancel"
      confirmLabel="Confirm"
      confirmVariant="outline"
      confirmClassName="border-red-500 bg-red-50 text-red-600 hover:bg-red-100"
      onCancel={() => onOpenChange(false)}
      onConfirm={onConfirm}
    />
  );
}
