import { useCallback, useRef } from 'react';

/**
 * Orders requests whose answers may arrive in any order: `begin()` starts a
 * request and returns its test, true while no request began after it. The
 * answer of a request the user has since overtaken (another page, another
 * preset) is then dropped instead of taking their choice back.
 */
export function useNewestRequest() {
  const newest = useRef(0);
  return useCallback(() => {
    const request = ++newest.current;
    return () => request === newest.current;
  }, []);
}
