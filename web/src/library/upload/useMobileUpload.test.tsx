import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import { invoke } from '../../native/bridge';
import { ToastProvider } from '../../notifications/ToastProvider';
import { MobileUploadDialog } from './MobileUploadDialog';
import { type MobileUpload, QR_DELAY_MS, useMobileUpload } from './useMobileUpload';

vi.mock('../../native/bridge', () => ({ invoke: vi.fn() }));

const QR = 'data:image/png;base64,iVBORw0KGgo=';

type Answer = (args: Record<string, unknown>) => unknown;
let answers: Record<string, Answer>;
let upload: MobileUpload;

/** A command answer the test gives later. */
function deferred() {
  let settle!: { resolve: (value: unknown) => void; reject: (error: unknown) => void };
  const promise = new Promise((resolve, reject) => (settle = { resolve, reject }));
  return { promise, ...settle };
}

const calls = () => vi.mocked(invoke).mock.calls.map(([cmd]) => cmd);
const toastTexts = () =>
  screen.queryAllByRole('status').map((card) => card.textContent?.replace(/Close$/, ''));
const flush = () => act(() => vi.advanceTimersByTimeAsync(0));
const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

function Page() {
  upload = useMobileUpload();
  return (
    <>
      <button onClick={() => void upload.toggle()}>Mobile Upload</button>
      <MobileUploadDialog
        open={upload.dialogShown}
        starting={upload.serviceStarting}
        qrImage={upload.qrImage}
        onStop={() => void upload.stop()}
      />
    </>
  );
}

beforeEach(() => {
  vi.useFakeTimers();
  answers = {
    start_http_server: ({ port }) => `http://localhost:${port}`,
    get_server_qr_code: () => QR,
    stop_http_server: () => null,
  };
  vi.mocked(invoke).mockReset();
  vi.mocked(invoke).mockImplementation(async (cmd, args = {}) => answers[cmd](args));
  render(
    <LanguageProvider>
      <ToastProvider>
        <Page />
      </ToastProvider>
    </LanguageProvider>,
  );
});
afterEach(() => vi.useRealTimers());

const toolbar = () => fireEvent.click(screen.getByRole('button', { name: 'Mobile Upload' }));
const dialog = () => screen.queryByRole('dialog');

async function serve() {
  toolbar();
  await flush();
  await advance(QR_DELAY_MS);
}

describe('starting the phone upload', () => {
  it('shows the spinner, starts on 9188 and asks for the code only a second after the ready toast', async () => {
    toolbar();
    expect(screen.getByTestId('upload-starting')).toHaveTextContent('Starting service...');
    expect(screen.queryByRole('button', { name: 'Stop Service' })).toBeNull();
    await flush();
    expect(vi.mocked(invoke)).toHaveBeenCalledWith('start_http_server', { port: 9188 });
    expect(toastTexts()).toEqual(['Mobile Upload ReadyService is running on port 9188']);
    expect(upload.serviceRunning).toBe(true);

    await advance(QR_DELAY_MS - 1);
    expect(calls()).not.toContain('get_server_qr_code');
    await advance(1);
    expect(calls()).toEqual(['start_http_server', 'get_server_qr_code']);
    const code = screen.getByRole('img', { name: 'QR Code' });
    expect(code).toHaveAttribute('src', QR);
    expect(code).toHaveAttribute('width', '128');
    expect(screen.queryByTestId('upload-starting')).toBeNull();
    expect(screen.getByText('Scan with your mobile device')).toBeInTheDocument();
    expect(upload.serviceStarting).toBe(false);
  });

  it('ignores a second start while starting and while running', async () => {
    toolbar();
    await act(() => upload.start());
    await flush();
    expect(calls()).toEqual(['start_http_server']);
    await advance(QR_DELAY_MS);
    await act(() => upload.start());
    expect(calls()).toEqual(['start_http_server', 'get_server_qr_code']);
  });

  it('a failed start shows the command text and leaves the page idle without stopping anything', async () => {
    answers.start_http_server = () => {
      throw 'Failed to get exe directory';
    };
    toolbar();
    await flush();
    expect(toastTexts()).toEqual(['Failed to start mobile uploadFailed to get exe directory']);
    expect(dialog()).toBeNull();
    expect(upload).toMatchObject({ serviceRunning: false, serviceStarting: false, qrImage: '' });
    expect(calls()).toEqual(['start_http_server']);
  });

  it('a failed code stops the server it started before the page returns to idle', async () => {
    answers.get_server_qr_code = () => {
      throw 'Failed to encode PNG: out of memory';
    };
    const stopped = deferred();
    answers.stop_http_server = () => stopped.promise;
    await serve();
    expect(calls()).toEqual(['start_http_server', 'get_server_qr_code', 'stop_http_server']);
    // Until the server has stopped, the page does not claim it is off.
    expect(upload.serviceRunning).toBe(true);
    expect(dialog()).not.toBeNull();

    stopped.resolve(null);
    await flush();
    expect(dialog()).toBeNull();
    expect(upload).toMatchObject({ serviceRunning: false, serviceStarting: false, qrImage: '' });
    expect(toastTexts()).toEqual([
      'Mobile Upload ReadyService is running on port 9188',
      'Failed to start mobile uploadFailed to encode PNG: out of memory',
    ]);
  });

  it('a failed code still ends idle when the stop fails too', async () => {
    answers.get_server_qr_code = () => {
      throw 'HTTP server not started';
    };
    answers.stop_http_server = () => {
      throw 'boom';
    };
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await serve();
    expect(dialog()).toBeNull();
    expect(upload.serviceRunning).toBe(false);
    expect(toastTexts()).toContain('Failed to start mobile uploadHTTP server not started');
  });
});

describe('stopping the phone upload', () => {
  it.each<[string, () => void]>([
    ['Stop Service', () => fireEvent.click(screen.getByRole('button', { name: 'Stop Service' }))],
    ['the Escape key', () => fireEvent.keyDown(document, { key: 'Escape' })],
    [
      'the close button',
      () => fireEvent.click(within(dialog()!).getByRole('button', { name: 'Close' })),
    ],
    ['the toolbar button', toolbar],
  ])('%s stops the service, hides the dialog and clears the code', async (_, close) => {
    await serve();
    close();
    await flush();
    expect(calls()).toEqual(['start_http_server', 'get_server_qr_code', 'stop_http_server']);
    expect(dialog()).toBeNull();
    expect(upload).toMatchObject({ serviceRunning: false, qrImage: '' });
    expect(toastTexts()).toContain('Mobile Upload StoppedMobile upload service has been stopped');
  });

  it('a failed stop says so and still leaves the page idle', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    answers.stop_http_server = () => {
      throw 'whatever the shell said';
    };
    await serve();
    fireEvent.click(screen.getByRole('button', { name: 'Stop Service' }));
    await flush();
    expect(toastTexts()).toContain('Stop Service FailedFailed to stop mobile upload service');
    expect(dialog()).toBeNull();
    expect(upload).toMatchObject({ serviceRunning: false, qrImage: '' });
  });

  it('Escape while starting stops at once; the start then ends running with the dialog hidden', async () => {
    const started = deferred();
    answers.start_http_server = () => started.promise;
    toolbar();
    fireEvent.keyDown(document, { key: 'Escape' });
    await flush();
    expect(calls()).toEqual(['start_http_server', 'stop_http_server']);
    expect(dialog()).toBeNull();
    expect(upload.serviceStarting).toBe(true);

    started.resolve('http://localhost:9188');
    await advance(QR_DELAY_MS);
    expect(dialog()).toBeNull();
    expect(upload).toMatchObject({ serviceRunning: true, serviceStarting: false });
    // The toolbar button now stops the service the page believes runs.
    toolbar();
    await flush();
    expect(calls().at(-1)).toBe('stop_http_server');
    expect(upload.serviceRunning).toBe(false);
  });
});
