/** Argument reading with the native dispatcher's error texts. */
export type Args = Record<string, unknown>;

export function argumentError(cmd: string, key: string, cause: string): string {
  return `invalid args \`${key}\` for command \`${cmd}\`: ${cause}`;
}

function present(cmd: string, args: Args, key: string): unknown {
  if (!(key in args) || args[key] === undefined || args[key] === null) {
    throw argumentError(cmd, key, `command ${cmd} missing required key ${key}`);
  }
  return args[key];
}

function describe(value: unknown): string {
  if (typeof value === 'string') return `string "${value}"`;
  if (Array.isArray(value)) return 'a sequence';
  if (typeof value === 'object') return 'a map';
  return `${typeof value} \`${String(value)}\``;
}

export function text(cmd: string, args: Args, key: string): string {
  const value = present(cmd, args, key);
  if (typeof value !== 'string') {
    throw argumentError(cmd, key, `invalid type: ${describe(value)}, expected a string`);
  }
  return value;
}

export function optionalText(cmd: string, args: Args, key: string): string | null {
  return args[key] === undefined || args[key] === null ? null : text(cmd, args, key);
}

export function integer(cmd: string, args: Args, key: string, min = -(2 ** 63)): number {
  const value = present(cmd, args, key);
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min) {
    throw argumentError(cmd, key, `invalid type: ${describe(value)}, expected an integer`);
  }
  return value;
}

export function list<T>(cmd: string, args: Args, key: string): T[] {
  const value = present(cmd, args, key);
  if (!Array.isArray(value)) {
    throw argumentError(cmd, key, `invalid type: ${describe(value)}, expected a sequence`);
  }
  return value as T[];
}

export function record<T>(cmd: string, args: Args, key: string, required: string[]): T {
  const value = present(cmd, args, key);
  if (typeof value !== 'object' || Array.isArray(value)) {
    throw argumentError(cmd, key, `invalid type: ${describe(value)}, expected a map`);
  }
  const missing = required.find((field) => !(field in (value as object)));
  if (missing) throw argumentError(cmd, key, `missing field \`${missing}\``);
  return value as T;
}

export function nowRfc3339(): string {
  return new Date().toISOString().replace('Z', '+00:00');
}
