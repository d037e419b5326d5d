import { type ReactNode, useCallback, useMemo, useRef, useState } from 'react';
import { ToastContext } from './ToastContext';
import { ToastList } from './ToastList';
import { TOAST_DURATIONS, type ToastRecord, type ToastType } from './toastTypes';

export function ToastProvider({ children }: { children: ReactNode }) {
  const [toasts, setToasts] = useState<ToastRecord[]>([]);
  // A counter, not the clock: two toasts made in the same millisecond stay apart.
  const nextId = useRef(1);

  const addToast = useCallback(
    (type: ToastType, title: string, message?: string, duration = 2000): string => {
      const id = String(nextId.current++);
      setToasts((current) => [...current, { id, type, title, message, duration }]);
      return id;
    },
    [],
  );

  const removeToast = useCallback((id: string) => {
    setToasts((current) => current.filter((toast) => toast.id !== id));
  }, []);

  const api = useMemo(() => {
    const show = (type: ToastType) => (title: string, message?: string) =>
      addToast(type, title, message, TOAST_DURATIONS[type]);
    return {
      showSuccess: show('success'),
      showError: show('error'),
      showWarning: show('warning'),
      showInfo: show('info'),
    };
  }, [addToast]);

  return (
    <ToastContext.Provider value={api}>
      {children}
      <ToastList toasts={toasts} onRemoveToast={removeToast} />
    </ToastContext.Provider>
  );
}
