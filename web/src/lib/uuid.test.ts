import { expect, it, vi } from 'vitest';
import { newUuidV4 } from './uuid';

it('makes distinct lower-case version-4 UUIDs without crypto.randomUUID', () => {
  vi.stubGlobal('crypto', { getRandomValues: crypto.getRandomValues.bind(crypto) });
  try {
    const made = new Set(Array.from({ length: 200 }, () => newUuidV4()));
    expect(made.size).toBe(200);
    for (const uuid of made) {
      expect(uuid).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    }
  } finally {
    vi.unstubAllGlobals();
  }
});
