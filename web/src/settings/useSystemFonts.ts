import { useEffect, useState } from 'react';
import { invoke } from '../native/bridge';
import { FALLBACK_FONTS, sortFontNames } from './formValues';

/** The system's font names, asked for once per mount; a fixed few when that fails. */
export function useSystemFonts(): { fonts: string[]; loading: boolean } {
  const [fonts, setFonts] = useState<string[]>([]);
  const [loading, setLoading] = useState(true);

  useEffect(() => {
    let live = true;
    invoke<string[]>('get_system_fonts')
      .then(
        (names) => live && setFonts(sortFontNames(names ?? [])),
        (error) => {
          console.error('Failed to load system fonts:', error);
          if (live) setFonts(FALLBACK_FONTS);
        },
      )
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, []);

  return { fonts, loading };
}
