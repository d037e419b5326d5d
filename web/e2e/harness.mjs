/** A minimal runner: named async tests, one summary line, non-zero exit on failure. */
const tests = [];

export function test(name, body) {
  tests.push({ name, body });
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

export function expectEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}: expected ${e}, got ${a}`);
}

export async function runAll(context) {
  let failed = 0;
  for (const { name, body } of tests) {
    const started = Date.now();
    try {
      await body(context);
      console.log(`  ✓ ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed += 1;
      console.log(`  ✗ ${name}\n      ${error?.stack ?? error}`);
    }
  }
  console.log(`e2e: ${tests.length - failed} passed, ${failed} failed, ${tests.length} total`);
  return failed;
}
