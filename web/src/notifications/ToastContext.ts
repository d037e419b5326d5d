import { createContext, useContext } from 'react';
import type { ToastApi } from './toastTypes';

export const ToastContext = createContext<ToastApi | null>(null);

export function useToastContext(): ToastApi {
  const value = useContext(ToastContext);
  if (!value) throw new Error('useToastContext must be used within a ToastProvider');
  return value;
}
