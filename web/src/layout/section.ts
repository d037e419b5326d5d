export type Section = 'library' | 'settings' | 'logs';

/** The sidebar entry a path belongs to; every unknown path counts as the library. */
export function sectionFromPath(pathname: string): Section {
  if (pathname.startsWith('/settings')) return 'settings';
  if (pathname.startsWith('/logs')) return 'logs';
  return 'library';
}
