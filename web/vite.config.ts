import { defineConfig } from 'vitest/config';
import type { Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

const PRODUCT_ENTRY = '/src/main.tsx';
const FAKE_ENTRY = '/src/testing/fakeMain.tsx';

/**
 * Starts the page over the in-memory native side instead of the shell's
 * object: for the development server and the browser tests' build
 * (`--mode fake`, into dist-fake/), never for the product in dist/.
 */
function fakeNativeEntry(): Plugin {
  return {
    name: 'fake-native-entry',
    transformIndexHtml: {
      order: 'pre',
      handler(html) {
        if (!html.includes(PRODUCT_ENTRY)) throw new Error(`index.html names no ${PRODUCT_ENTRY}`);
        return html.replace(PRODUCT_ENTRY, FAKE_ENTRY);
      },
    },
  };
}

// The shell embeds dist/ as it is: one start page, the static splash page,
// one script and one style sheet under /assets/, the logo and the icons.
// So: no code splitting, no source maps, no extra asset files.
export default defineConfig(({ command, mode }) => {
  const fakeNative = command === 'serve' || mode === 'fake';
  return {
    plugins: [react(), tailwindcss(), ...(fakeNative ? [fakeNativeEntry()] : [])],
    server: {
      host: '127.0.0.1',
      port: 9198,
      strictPort: true,
    },
    build: {
      outDir: mode === 'fake' ? 'dist-fake' : 'dist',
      emptyOutDir: true,
      sourcemap: false,
      assetsInlineLimit: 100_000,
      modulePreload: { polyfill: false },
      rolldownOptions: {
        output: {
          codeSplitting: false,
        },
      },
    },
    test: {
      environment: 'jsdom',
      include: ['src/**/*.test.{ts,tsx}'],
      setupFiles: ['src/test/setup.ts'],
      restoreMocks: true,
    },
  };
});
