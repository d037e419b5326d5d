import { useRef } from 'react';

export type RequestOrder = {
  /** Starts a request; its test stays true while no request begins after it. */
  begin(): () => boolean;
  /** A test that stays true while no request begins from now on. */
  noneSince(): () => boolean;
};

/**
 * Orders requests whose answers may arrive in any order. The answer of a
 * request the user has since overtaken (another page, another preset) is
 * dropped instead of taking their choice back.
 */
export function useNewestRequest(): RequestOrder {
  const order = useRef<RequestOrder | null>(null);
  if (order.current === null) {
    let newest = 0;
    const noneSince = () => {
      const seen = newest;
      return () => seen === newest;
    };
    order.current = {
      begin: () => {
        newest += 1;
        return noneSince();
      },
      noneSince,
    };
  }
  return order.current;
}
