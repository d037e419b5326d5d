import { FileText, Image, Info, Settings } from 'lucide-react';
import { useLocation, useNavigate } from 'react-router-dom';
import { useLanguage } from '../i18n/useLanguage';
import { LanguagePopover } from './LanguagePopover';
import { sectionFromPath } from './section';
import { SidebarEntry } from './SidebarEntry';

export function Sidebar({ onShowAbout }: { onShowAbout: () => void }) {
  const { t } = useLanguage();
  const navigate = useNavigate();
  const section = sectionFromPath(useLocation().pathname);

  return (
    <nav className="flex w-16 min-w-16 flex-col items-center gap-2 border-r border-apple-border bg-white py-3">
      <SidebarEntry
        icon={Image}
        tooltip={t('layout.imageLibrary')}
        label={t('common.library')}
        active={section === 'library'}
        onPress={() => navigate('/library')}
      />
      <SidebarEntry
        icon={Settings}
        tooltip={t('common.settings')}
        label={t('common.settings')}
        active={section === 'settings'}
        onPress={() => navigate('/settings')}
      />
      <SidebarEntry
        icon={FileText}
        tooltip={t('layout.processingLogs')}
        label={t('common.logs')}
        active={section === 'logs'}
        onPress={() => navigate('/logs')}
      />
      <div className="my-2 h-px w-8 bg-apple-border" />
      <LanguagePopover />
      <SidebarEntry
        icon={Info}
        tooltip={t('common.about')}
        label={t('common.about')}
        onPress={onShowAbout}
      />
    </nav>
  );
}
