import { expect, it, vi } from 'vitest';

vi.mock('./dictionaries/ja', () => ({
  default: { common: { fullName: '日本語', shortName: '日本語', cancel: 'キャンセル' } },
}));

it('a key missing in Japanese shows the key, not the English text', async () => {
  const { translate } = await import('./translate');
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  expect(translate('ja', 'common.cancel')).toBe('キャンセル');
  expect(translate('ja', 'common.close')).toBe('common.close');
  expect(warn).toHaveBeenCalledWith('Translation missing for key: common.close');
});
