/** The font list of the image library, in its own (unsorted) order. */
export function createFontCommands() {
  return {
    get_system_fonts: () => [
      'Verdana',
      'DejaVu-Sans',
      'Arial',
      'Noto-Sans-CJK-JP',
      'Times-New-Roman',
      'Courier-New',
      'DejaVu-Serif',
      'Georgia',
    ],
  };
}
