import { createContext, useContext } from 'react';

export type DialogContextValue = { onOpenChange: (open: boolean) => void; titleId: string };

export const DialogContext = createContext<DialogContextValue | null>(null);

export function useDialogContext(): DialogContextValue | null {
  return useContext(DialogContext);
}
