import { resolve } from 'node:path';
import { serveDist } from './staticServer';

/**
 * Serves the built dist/ once for every worker; the address reaches the
 * workers through the environment, which they inherit from this process.
 */
export default async function globalSetup() {
  const dist = resolve(import.meta.dirname, '..', 'dist');
  const server = await serveDist(dist);
  process.env.VEXLO_E2E_URL = server.url;
  process.env.VEXLO_E2E_DIST = dist;
  return server.close;
}
