import { act, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from './LanguageProvider';
import { useLanguage } from './useLanguage';

let switchTo: (code: string) => void = () => {};

function Probe() {
  const { language, t, setLanguage } = useLanguage();
  switchTo = setLanguage;
  return <span data-testid="probe">{`${language}:${t('common.settings')}`}</span>;
}

const renderProbe = () =>
  render(
    <LanguageProvider>
      <Probe />
    </LanguageProvider>,
  );
const shown = () => screen.getByTestId('probe').textContent;

describe('LanguageProvider', () => {
  it.each([
    ['nothing stored', null, 'en:Settings'],
    ['a stored Japanese choice', JSON.stringify({ language: 'ja' }), 'ja:設定'],
    ['a stored Chinese choice', JSON.stringify({ language: 'zh-cn', dpi: 300 }), 'zh-cn:设置'],
    ['an unknown code', JSON.stringify({ language: 'fr' }), 'en:Settings'],
    ['an empty code', JSON.stringify({ language: '' }), 'en:Settings'],
    ['a non-text code', JSON.stringify({ language: 7 }), 'en:Settings'],
  ])('starts from %s', (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem('tolvane-settings', stored);
    renderProbe();
    expect(shown()).toBe(expected);
  });

  it('starts in English after stored text that is not JSON, with a console message', () => {
    localStorage.setItem('tolvane-settings', '{not json');
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    renderProbe();
    expect(shown()).toBe('en:Settings');
    expect(error).toHaveBeenCalledWith(
      'Failed to load settings from localStorage:',
      expect.anything(),
    );
  });

  it('switches at once and stores the whole preferences record', () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    localStorage.setItem('tolvane-settings', JSON.stringify({ dpi: 300, extra: 'kept' }));
    renderProbe();
    act(() => switchTo('ja'));
    expect(shown()).toBe('ja:設定');
    const stored = JSON.parse(localStorage.getItem('tolvane-settings')!);
    expect(stored).toMatchObject({
      language: 'ja',
      dpi: 300,
      extra: 'kept',
      renamePattern: '{original_name}_{original_ext}',
    });
    expect(Object.keys(stored)).toHaveLength(29);
  });

  it('an unknown code switched to shows keys instead of breaking', () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    renderProbe();
    act(() => switchTo('xx'));
    expect(shown()).toBe('xx:common.settings');
  });

  it('outside a provider falls back to English keys and ignores switching', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    render(<Probe />);
    expect(shown()).toBe('en:common.settings');
    switchTo('ja');
    expect(warn).toHaveBeenCalledWith(
      '[LanguageContext] useLanguage called outside <LanguageProvider>. Falling back to default language context.',
    );
    expect(warn).toHaveBeenCalledWith(
      '[LanguageContext] setLanguage called without provider; call ignored.',
    );
  });
});
