/** Placeholder until the logs page is built: an empty content area. */
export function LogsPage() {
  return <div className="flex-1" data-page="logs" />;
}
