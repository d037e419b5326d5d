export type Platform = 'unknown' | 'windows' | 'macos' | 'linux';

export function platformFromUserAgent(userAgent: string): Platform {
  const agent = userAgent.toLowerCase();
  if (agent.includes('mac')) return 'macos';
  if (agent.includes('win')) return 'windows';
  return 'linux';
}
