/**
 * Replaces the first occurrence of a placeholder (braces included) by a value.
 * The value is inserted as it stands: "$&" or "{name}" inside it stay literal.
 */
export function fillPlaceholder(text: string, placeholder: string, value: string | number): string {
  const at = text.indexOf(placeholder);
  if (at < 0) return text;
  return text.slice(0, at) + String(value) + text.slice(at + placeholder.length);
}
