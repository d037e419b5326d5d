const NO_WINDOW = 'Main window not found';

/** Window and flag commands. A plain browser has no native window to act on. */
export function createSystemCommands() {
  const noWindow = () => {
    throw NO_WINDOW;
  };
  return {
    close_window: noWindow,
    minimize_window: noWindow,
    toggle_maximize: noWindow,
    is_window_maximized: noWindow,
    get_platform_info: () => 'windows',
    cancel_processing: () => null,
    reset_cancel_flag: () => null,
    reset_batch_counter: () => null,
  };
}
