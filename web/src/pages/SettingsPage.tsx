/** Placeholder until the settings page is built: an empty content area. */
export function SettingsPage() {
  return <div className="flex-1" data-page="settings" />;
}
