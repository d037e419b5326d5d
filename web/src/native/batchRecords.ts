/** One image's outcome, as process_images_batch answers it (one per handled path, in input order). */
export type ProcessResult = {
  success: boolean;
  originalPath: string;
  /** Empty on failure. */
  outputPath: string;
  errorMessage: string | null;
};

/** The payload of "batch-progress", emitted before each image of a batch. */
export type BatchProgress = {
  /** 1-based position of the image about to be processed. */
  current: number;
  total: number;
  /** That image's file name. */
  current_file: string;
};
