/** The upload server's commands and event as the library page uses them. */
import { invoke } from '../../native/bridge';

/** The port the phone page is served on; the QR code always names this one. */
export const UPLOAD_PORT = 9188;

/** Announced once per photo that the server stored. */
export const FILE_UPLOADED = 'file-uploaded';

/** The part of a "file-uploaded" payload that the page reads. */
export type FileUploadedPayload = { file_path: string };

export const startHttpServer = (port: number) => invoke<string>('start_http_server', { port });

export const stopHttpServer = () => invoke<null>('stop_http_server');

/** A "data:image/png;base64," URL of the code that carries the server's address. */
export const getServerQrCode = () => invoke<string>('get_server_qr_code');
