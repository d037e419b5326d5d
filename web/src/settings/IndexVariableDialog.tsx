import { useId } from 'react';
import { Button } from '../components/ui/Button';
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '../components/ui/Dialog';
import { Label } from '../components/ui/Label';
import { useLanguage } from '../i18n/useLanguage';
import { NumberField } from './NumberField';
import { indexToken, readPaddingDigits, readStartNumber } from './renamePattern';

/** Kept by the settings form, so the numbers survive closing the dialog. */
export type IndexDialogState = { open: boolean; startNumber: number; paddingDigits: number };

export const INITIAL_INDEX_DIALOG: IndexDialogState = {
  open: false,
  startNumber: 1,
  paddingDigits: 1,
};

type IndexVariableDialogProps = {
  state: IndexDialogState;
  onStateChange: (state: IndexDialogState) => void;
  onInsert: (token: string) => void;
};

export function IndexVariableDialog({ state, onStateChange, onInsert }: IndexVariableDialogProps) {
  const { t } = useLanguage();
  const ids = { start: useId(), padding: useId() };
  const token = indexToken(state.paddingDigits, state.startNumber);
  const close = () => onStateChange({ ...state, open: false });

  return (
    <Dialog open={state.open} onOpenChange={(open) => onStateChange({ ...state, open })}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t('settings.indexVariableSettings')}</DialogTitle>
          <DialogDescription>
            {t('settings.indexVariableDescription')} <code data-testid="index-token">{token}</code>
          </DialogDescription>
        </DialogHeader>
        <div className="mb-6 space-y-4">
          <div className="space-y-2">
            <Label htmlFor={ids.start}>{t('settings.startNumber')}</Label>
            <NumberField
              id={ids.start}
              min={0}
              placeholder="1"
              value={state.startNumber}
              read={readStartNumber}
              onValueChange={(startNumber) => onStateChange({ ...state, startNumber })}
            />
            <p className="text-xs text-apple-secondary">{t('settings.startNumberDesc')}</p>
          </div>
          <div className="space-y-2">
            <Label htmlFor={ids.padding}>{t('settings.paddingDigits')}</Label>
            <NumberField
              id={ids.padding}
              min={1}
              max={10}
              placeholder="1"
              value={state.paddingDigits}
              read={readPaddingDigits}
              onValueChange={(paddingDigits) => onStateChange({ ...state, paddingDigits })}
            />
            <p className="text-xs text-apple-secondary">{t('settings.paddingDigitsDesc')}</p>
          </div>
        </div>
        <DialogFooter>
          <Button variant="outline" onClick={close}>
            {t('common.cancel')}
          </Button>
          <Button
            onClick={() => {
              onInsert(token);
              close();
            }}
          >
            {t('common.insert')}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
