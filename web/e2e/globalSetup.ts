import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { serveDist } from './staticServer';

/**
 * Serves, once for every worker, the browser-test build (dist-fake/: the
 * pages over the in-memory native side) and the product build (dist/). The
 * addresses reach the workers through the environment, which they inherit
 * from this process.
 */
export default async function globalSetup() {
  const web = resolve(import.meta.dirname, '..');
  const builds = { fake: resolve(web, 'dist-fake'), product: resolve(web, 'dist') };
  for (const [name, folder] of Object.entries(builds)) {
    if (!existsSync(resolve(folder, 'index.html')))
      throw new Error(`no ${name} build in ${folder}: run npm run build and npm run build:fake`);
  }
  const fake = await serveDist(builds.fake);
  const product = await serveDist(builds.product);
  process.env.VEXLO_E2E_URL = fake.url;
  process.env.VEXLO_E2E_PRODUCT_URL = product.url;
  process.env.VEXLO_E2E_DIST = builds.product;
  return async () => {
    await Promise.all([fake.close(), product.close()]);
  };
}
