import { CircleAlert, CircleCheck, Clock, LoaderCircle } from 'lucide-react';
import { Tooltip } from '../components/ui/Tooltip';

const ICONS = {
  pending: <Clock className="h-3.5 w-3.5 text-gray-400" />,
  processing: <LoaderCircle className="h-3.5 w-3.5 animate-spin text-blue-500" />,
  completed: <CircleCheck className="h-3.5 w-3.5 text-green-500" />,
  error: <CircleAlert className="h-3.5 w-3.5 text-red-500" />,
};

/** A 14-pixel mark of an entry's processing status; the tooltip carries the error. */
export function StatusIcon({ status, error }: { status: string; error?: string | null }) {
  const known = Object.hasOwn(ICONS, status) ? (status as keyof typeof ICONS) : 'pending';
  const mark = (
    <span data-status={known} className="inline-flex">
      {ICONS[known]}
    </span>
  );
  return error ? (
    <Tooltip text={error} side="right">
      {mark}
    </Tooltip>
  ) : (
    mark
  );
}
