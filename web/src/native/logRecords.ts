/** A stored processing run, as the log commands answer it. */
export type ProcessingLog = {
  id?: number;
  totalFiles: number;
  processedFiles: number;
  successfulFiles: number;
  failedFiles: number;
  startTime: string;
  endTime: string;
  settingsSummary: string;
  /** The database's own timestamp: UTC, "YYYY-MM-DD HH:MM:SS", no zone mark. */
  createdAt?: string;
};

/** One file of a stored run; absent optional values arrive as null. */
export type ProcessingLogItem = {
  id?: number;
  logId: number;
  filename: string;
  filepath: string;
  fileSize: number;
  originalWidth?: number | null;
  originalHeight?: number | null;
  resizeApplied: boolean;
  watermarkApplied: boolean;
  outputFormat?: string | null;
  success: boolean;
  errorMessage?: string | null;
  createdAt?: string;
};
