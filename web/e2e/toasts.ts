import { expect, type Page } from '@playwright/test';

// Toasts leave on their own after a few seconds, and one may still be fading
// out when the next with the same title comes; on a busy machine any
// timing can stretch. A test names the toast it means: the one its own step
// brought, or every toast in the order they came.

declare global {
  interface Window {
    __toastsSeen: string[];
  }
}

/** The toast cards with the given title, and their messages. */
export const toast = (page: Page, title: string) =>
  page.getByRole('status').filter({ hasText: title });

/**
 * Runs `act` and answers the toast with `title` that came after it: the
 * cards on screen before it are marked and left out.
 */
export async function toastAfter(page: Page, title: string, act: () => Promise<void>) {
  await page
    .getByRole('status')
    .evaluateAll((cards) => cards.forEach((card) => card.setAttribute('data-toast-before', '')));
  await act();
  return toast(page, title).and(page.locator(':not([data-toast-before])'));
}

/**
 * Records every toast as "title | message" when it appears, however soon it
 * leaves. Call it before the page is opened; read with `toastsSeen`.
 */
export async function recordToasts(page: Page) {
  await page.addInitScript(() => {
    window.__toastsSeen = [];
    new MutationObserver((mutations) => {
      for (const node of mutations.flatMap((mutation) => [...mutation.addedNodes])) {
        if (node instanceof HTMLElement && node.getAttribute('role') === 'status') {
          const [title, message] = [...node.querySelectorAll('.text-sm')].map(
            (line) => line.textContent,
          );
          window.__toastsSeen.push(message ? `${title} | ${message}` : `${title}`);
        }
      }
    }).observe(document, { childList: true, subtree: true });
  });
}

export const toastsSeen = (page: Page) => page.evaluate(() => window.__toastsSeen);

/**
 * Waits until no toast is on screen (before a picture), for as long as a
 * slow machine may need: a toast leaves two or three seconds after it came.
 */
export const toastsGone = (page: Page) =>
  expect(page.getByRole('status')).toHaveCount(0, { timeout: 15_000 });
