/** Placeholder until the library page is built: an empty content area. */
export function LibraryPage() {
  return <div className="flex-1" data-page="library" />;
}
