/** Names, folders and formats read from a path's text alone (Windows or POSIX separators). */

const lastSeparator = (path: string) => Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));

/** The last component of a path; "unknown" when the path ends in a separator or is empty. */
export function fileNameOfPath(path: string): string {
  return path.slice(lastSeparator(path) + 1) || 'unknown';
}

/**
 * The lower-case extension of a file's name, "unknown" when the name has none.
 * Only the name counts: a dot in a folder name ("/a.b/photo") makes no format,
 * and neither does a leading dot (".hidden").
 */
export function formatFromPath(path: string): string {
  const name = path.slice(lastSeparator(path) + 1);
  const dot = name.lastIndexOf('.');
  if (dot <= 0) return 'unknown';
  return name.slice(dot + 1).toLowerCase() || 'unknown';
}

/** The folder holding a path: the text before its last "\", else before its last "/", else empty. */
export function folderOfPath(path: string): string {
  const backslash = path.lastIndexOf('\\');
  if (backslash >= 0) return path.slice(0, backslash);
  const slash = path.lastIndexOf('/');
  return slash >= 0 ? path.slice(0, slash) : '';
}
