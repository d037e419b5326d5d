import { AlertCircle, AlertTriangle, CheckCircle, Info, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import type { ToastRecord } from './toastTypes';

const FADE_MS = 300;

const LOOKS = {
  success: { Icon: CheckCircle, icon: 'text-green-500', border: 'border-green-200' },
  error: { Icon: AlertCircle, icon: 'text-red-500', border: 'border-red-200' },
  warning: { Icon: AlertTriangle, icon: 'text-yellow-500', border: 'border-yellow-200' },
  info: { Icon: Info, icon: 'text-blue-500', border: 'border-blue-200' },
} as const;

type ToastProps = Omit<ToastRecord, 'duration'> & {
  duration?: number;
  onClose: (id: string) => void;
};

export function Toast({ id, type, title, message, duration = 2500, onClose }: ToastProps) {
  const [visible, setVisible] = useState(false);
  const look = LOOKS[type as keyof typeof LOOKS] ?? LOOKS.info;

  const dismiss = () => {
    setVisible(false);
    // Runs even after unmount; removing an id that is gone changes nothing.
    setTimeout(() => onClose(id), FADE_MS);
  };

  useEffect(() => {
    const show = setTimeout(() => setVisible(true), 10);
    const hide = duration > 0 ? setTimeout(dismiss, duration) : undefined;
    return () => {
      clearTimeout(show);
      clearTimeout(hide);
    };
    // The card's timers are set once, when it mounts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div
      role="status"
      className={`flex items-start gap-3 p-4 bg-white border rounded-lg shadow-lg max-w-md w-full transition-all duration-300 ease-in-out ${look.border} ${
        visible ? 'opacity-100 translate-y-0' : 'opacity-0 -translate-y-2'
      }`}
    >
      <look.Icon size={20} strokeWidth={2} className={`shrink-0 ${look.icon}`} />
      <div className="flex-1 min-w-0">
        <div className="font-medium text-gray-900 text-sm">{title}</div>
        {message ? <div className="text-gray-600 text-sm mt-1">{message}</div> : null}
      </div>
      <button
        type="button"
        aria-label="Close"
        onClick={dismiss}
        className="shrink-0 rounded p-0.5 text-gray-400 hover:bg-gray-100"
      >
        <X size={16} />
      </button>
    </div>
  );
}
