import { describe, expect, it } from 'vitest';
import { logItemFor, saveRunLog, type Invoke } from './runLog';
import type { SummarySettings } from './settingsSummary';

const settings: SummarySettings = {
  resizeEnabled: true,
  resizeWidth: 800,
  resizeHeight: 600,
  resizeMode: 'fill',
  watermarkEnabled: false,
  watermarkType: 'text',
  outputFormat: 'png',
  removeExif: false,
  renameEnabled: false,
};
const read = { filename: 'a.jpg', filepath: '/in/a.jpg', size: 1234, width: 640, height: 480 };
const unread = { filename: 'b.jpg', filepath: '/in/b.jpg', size: 0, width: 0, height: 0 };

describe('run log', () => {
  it('records the preset choices, leaves out unknown sizes and a success error text', () => {
    expect(logItemFor({ success: true, image: read }, 7, settings)).toEqual({
      logId: 7,
      filename: 'a.jpg',
      filepath: '/in/a.jpg',
      fileSize: 1234,
      originalWidth: 640,
      originalHeight: 480,
      resizeApplied: true,
      watermarkApplied: false,
      outputFormat: 'png',
      success: true,
    });
    const item = logItemFor(
      { success: false, image: unread, errorMessage: 'Processing cancelled' },
      7,
      settings,
    );
    expect(item).not.toHaveProperty('originalWidth');
    expect(item).not.toHaveProperty('originalHeight');
    expect(item).toMatchObject({
      fileSize: 0,
      success: false,
      errorMessage: 'Processing cancelled',
    });
  });

  it('saves the log, then the items in order, and stops at the first failure', async () => {
    const sent: Array<[string, unknown]> = [];
    const invoke = (async (cmd: string, args?: Record<string, unknown>) => {
      sent.push([cmd, args]);
      if (cmd === 'save_processing_log') return 3;
      if ((args?.item as { filename: string }).filename === 'b.jpg')
        throw 'Failed to save processing log item: disk';
      return 1;
    }) as Invoke;
    const entries = [
      { success: true, image: read },
      { success: false, image: unread, errorMessage: 'x' },
      { success: true, image: { ...read, filename: 'c.jpg' } },
    ];
    await expect(saveRunLog(invoke, settings, entries, 'start', 'end')).rejects.toBe(
      'Failed to save processing log item: disk',
    );
    expect(sent.map(([cmd]) => cmd)).toEqual([
      'save_processing_log',
      'save_processing_log_item',
      'save_processing_log_item',
    ]);
    expect(sent[0][1]).toEqual({
      log: {
        totalFiles: 3,
        processedFiles: 3,
        successfulFiles: 2,
        failedFiles: 1,
        startTime: 'start',
        endTime: 'end',
        settingsSummary: 'Resize 800x600 (fill), Format: PNG',
      },
    });
    sent.length = 0;
    await saveRunLog(invoke, null, entries, 'start', 'end');
    expect(sent).toEqual([]);
  });
});
