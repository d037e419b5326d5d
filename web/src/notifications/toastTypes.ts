export type ToastType = 'success' | 'error' | 'warning' | 'info';

export type ToastRecord = {
  id: string;
  type: ToastType | string;
  title: string;
  message?: string;
  duration: number;
};

export type ToastApi = {
  showSuccess: (title: string, message?: string) => string;
  showError: (title: string, message?: string) => string;
  showWarning: (title: string, message?: string) => string;
  showInfo: (title: string, message?: string) => string;
};

export const TOAST_DURATIONS: Record<ToastType, number> = {
  success: 2000,
  error: 3000,
  warning: 2000,
  info: 2000,
};
