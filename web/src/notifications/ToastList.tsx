import { Toast } from './Toast';
import type { ToastRecord } from './toastTypes';

type ToastListProps = { toasts: ToastRecord[]; onRemoveToast: (id: string) => void };

export function ToastList({ toasts, onRemoveToast }: ToastListProps) {
  return (
    <div className="fixed top-4 left-1/2 -translate-x-1/2 z-50 flex flex-col gap-2">
      {toasts.map((toast) => (
        <Toast key={toast.id} {...toast} onClose={onRemoveToast} />
      ))}
    </div>
  );
}
