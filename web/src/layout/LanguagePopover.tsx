import { Check, Globe } from 'lucide-react';
import { Popover, PopoverButton, PopoverPanel } from '../components/ui/Popover';
import { useLanguage } from '../i18n/useLanguage';
import { SidebarEntry } from './SidebarEntry';

export function LanguagePopover() {
  const { language, setLanguage, t, availableLanguages } = useLanguage();
  return (
    <Popover>
      {({ open, close }) => (
        <>
          <PopoverButton asChild>
            <SidebarEntry
              icon={Globe}
              tooltip={t('common.language')}
              label={t('common.shortName')}
              tooltipHidden={open}
            />
          </PopoverButton>
          <PopoverPanel side="right" align="center" sideOffset={10} className="w-32 p-1">
            <div className="flex flex-col gap-1">
              {availableLanguages.map((entry) => {
                const current = entry.code === language;
                return (
                  <button
                    key={entry.code}
                    type="button"
                    data-language={entry.code}
                    onClick={() => {
                      setLanguage(entry.code);
                      close();
                    }}
                    className={`flex w-full items-center justify-between rounded px-2 py-1.5 text-sm ${
                      current ? 'bg-blue-50 text-blue-600' : 'text-gray-700 hover:bg-gray-100'
                    }`}
                  >
                    <span>{entry.name}</span>
                    {current ? (
                      <span className="flex h-3.5 w-3.5 items-center justify-center">
                        <Check size={14} />
                      </span>
                    ) : null}
                  </button>
                );
              })}
            </div>
          </PopoverPanel>
        </>
      )}
    </Popover>
  );
}
