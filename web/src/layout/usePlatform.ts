import { useEffect, useState } from 'react';
import { invoke, isInShell } from '../native/bridge';
import { type Platform, platformFromUserAgent } from './platform';

const KNOWN: Platform[] = ['windows', 'macos', 'linux'];

/** "unknown" until known: asked of the shell inside it, read from the user agent outside. */
export function usePlatform(): Platform {
  const [platform, setPlatform] = useState<Platform>('unknown');
  useEffect(() => {
    let active = true;
    const fromAgent = () => platformFromUserAgent(navigator.userAgent);
    const settle = (value: Platform) => {
      if (active) setPlatform(value);
    };
    if (!isInShell()) {
      settle(fromAgent());
    } else {
      invoke<string>('get_platform_info')
        .then((answer) =>
          settle(KNOWN.includes(answer as Platform) ? (answer as Platform) : fromAgent()),
        )
        .catch(() => settle(fromAgent()));
    }
    return () => {
      active = false;
    };
  }, []);
  return platform;
}
