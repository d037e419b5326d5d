import { type Args, text } from './args';

const NO_WINDOW = 'Main window not found';

/** Window, counter and opener commands. A plain browser has no native window to act on. */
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
    reset_batch_counter: () => null,
    open_output_folder: (cmd: string, args: Args) => {
      text(cmd, args, 'path');
      return null;
    },
  };
}
